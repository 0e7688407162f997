// What reaches an editable control from outside: pastes (Ctrl+V,
// Shift+Insert), the middle-click paste of the selection, and drops, each
// with an empty clipboard, data without text, and text. No case may crash the
// window or cost a box what it held; text arrives as plain text, and the box
// still takes typing afterwards.

#include "form1.h"
#include "lane_names.h"
#include "outside_contents.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using outside::Content;
using outside::contents;
using window::Form1;

namespace {

enum class Way { CtrlV, ShiftInsert, MiddleClick, Drop, InputMethod };

// One editable control seen the same way, whichever kind it is.
struct Editable {
    QWidget* widget = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* help = nullptr;

    QString text() const { return line ? line->text() : help->toPlainText(); }
    int caret() const { return line ? line->cursorPosition() : help->textCursor().position(); }
    int positionAt(QPoint at) const {
        return line ? line->cursorPositionAt(at) : help->cursorForPosition(at).position();
    }
    // Mouse and drag events go to the widget that shows the text.
    QWidget* surface() const { return line ? static_cast<QWidget*>(line) : help->viewport(); }
    bool editable() const { return line ? !line->isReadOnly() : !help->isReadOnly(); }
};

} // namespace

Q_DECLARE_METATYPE(Way)

class TestOutsideData : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    Editable editable(const char* name) {
        Editable e;
        e.widget = form->findChild<QWidget*>(QLatin1String(name));
        e.line = qobject_cast<QLineEdit*>(e.widget);
        e.help = qobject_cast<QPlainTextEdit*>(e.widget);
        return e;
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        form.reset();
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
        }
    }

    void arrives_as_plain_text_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("content");
        const std::pair<Way, const char*> ways[] = {{Way::CtrlV, "Ctrl+V"},
                                                    {Way::ShiftInsert, "Shift+Insert"},
                                                    {Way::MiddleClick, "middle click"},
                                                    {Way::Drop, "drop"}};
        for (const QString& control : lanes::editable()) {
            for (const auto& [way, wayName] : ways) {
                for (std::size_t i = 0; i < contents().size(); ++i) {
                    QTest::addRow("%s %s %s", qPrintable(control), wayName, contents()[i].name)
                        << control << way << int(i);
                }
            }
        }
    }
    void arrives_as_plain_text() {
        QFETCH(QString, control);
        QFETCH(Way, way);
        QFETCH(int, content);
        const Content& c = contents()[static_cast<std::size_t>(content)];
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (way == Way::MiddleClick && !clipboard->supportsSelection()) {
            QSKIP("this platform has no selection to paste");
        }

        const Editable e = editable(control.toLatin1().constData());
        QVERIFY(e.widget);
        if (e.line) {
            e.line->setText(QStringLiteral("Ann"));
        } else {
            // The caret in the middle of the help text.
            QTextCursor cursor = e.help->textCursor();
            cursor.setPosition(40);
            e.help->setTextCursor(cursor);
        }
        e.widget->setFocus();
        const QString before = e.text();
        // Within the box, over its text.
        const QPoint at =
            e.line ? QPoint(e.line->width() / 2, e.line->height() / 2) : QPoint(30, 20);

        const int caret = e.caret();
        int position = caret;
        bool accepted = false;
        if (way == Way::Drop) {
            position = e.positionAt(at);
            std::unique_ptr<QMimeData> data(c.make ? c.make() : new QMimeData);
            accepted = outside::drop(e.surface(), at, data.get());
        } else {
            const auto mode =
                way == Way::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
            if (c.make) {
                clipboard->setMimeData(c.make(), mode);
            } else {
                clipboard->clear(mode);
            }
            if (way == Way::CtrlV) {
                QTest::keyClick(e.widget, Qt::Key_V, Qt::ControlModifier);
            } else if (way == Way::ShiftInsert) {
                QTest::keyClick(e.widget, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                position = e.positionAt(at);
                QTest::mouseClick(e.surface(), Qt::MiddleButton, {}, at);
            }
        }
        QCoreApplication::processEvents();

        const QString gained = c.gained(e.line != nullptr);
        QString expected = before;
        expected.insert(position, gained);
        QCOMPARE(e.text(), expected);
        if (way == Way::Drop) {
            // A drop with nothing to give is refused, not swallowed, by every
            // box alike.
            QCOMPARE(accepted, !c.expected.isEmpty());
        }

        // Still editable, and the caret stands after what arrived; a refused
        // drop leaves it where it was.
        QVERIFY(e.editable());
        QTest::keyClick(e.widget, Qt::Key_X);
        const bool refused = way == Way::Drop && gained.isEmpty();
        expected.insert(refused ? caret : position + int(gained.size()), QLatin1Char('x'));
        QCOMPARE(e.text(), expected);
        QVERIFY(form->isVisible());
    }

    // Text with line breaks, by every way in: the name box holds the text it
    // shows, a line break as a space, and the greeting says the same.
    void name_box_holds_what_it_shows_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        const std::pair<Way, const char*> ways[] = {{Way::CtrlV, "Ctrl+V"},
                                                    {Way::MiddleClick, "middle click"},
                                                    {Way::Drop, "drop"},
                                                    {Way::InputMethod, "input method"}};
        const struct {
            const char* name;
            QString text;
            QString held;
        } texts[] = {
            {"LF", QStringLiteral("Ann\nBob"), QStringLiteral("Ann Bob")},
            {"CR LF", QStringLiteral("Ann\r\nBob"), QStringLiteral("Ann Bob")},
            {"CR", QStringLiteral("Ann\rBob"), QStringLiteral("Ann Bob")},
            {"blank line", QStringLiteral("Ann\n\nBob"), QStringLiteral("Ann  Bob")},
            {"CR LF twice", QStringLiteral("Ann\r\n\r\nBob"), QStringLiteral("Ann  Bob")},
            {"last line ended", QStringLiteral("Ann Bob\n"), QStringLiteral("Ann Bob ")},
            {"line separator", QStringLiteral("Ann\u2028Bob"), QStringLiteral("Ann Bob")},
            {"paragraph separator", QStringLiteral("Ann\u2029Bob"), QStringLiteral("Ann Bob")},
            {"vertical tab", QStringLiteral("Ann\vBob"), QStringLiteral("Ann Bob")},
            {"tab stays", QStringLiteral("Ann\tBob"), QStringLiteral("Ann\tBob")},
            {"one line", QStringLiteral("Ann Bob"), QStringLiteral("Ann Bob")},
        };
        for (const auto& [way, wayName] : ways) {
            for (const auto& t : texts) {
                QTest::addRow("%s %s", wayName, t.name) << way << t.text << t.held;
            }
        }
    }
    void name_box_holds_what_it_shows() {
        QFETCH(Way, way);
        QFETCH(QString, text);
        QFETCH(QString, held);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (way == Way::MiddleClick && !clipboard->supportsSelection()) {
            QSKIP("this platform has no selection to paste");
        }
        auto* box = form->findChild<QLineEdit*>(QStringLiteral("text1"));
        box->setFocus();
        const QPoint at(box->width() / 2, box->height() / 2);
        if (way == Way::Drop) {
            std::unique_ptr<QMimeData> data(outside::withText(text));
            QVERIFY(outside::drop(box, at, data.get()));
        } else if (way == Way::InputMethod) {
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QCoreApplication::sendEvent(box, &typed);
        } else {
            const auto mode =
                way == Way::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
            clipboard->setMimeData(outside::withText(text), mode);
            if (way == Way::CtrlV) {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::mouseClick(box, Qt::MiddleButton, {}, at);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), held);
        QCOMPARE(box->displayText(), box->text());
        // Typing goes on after what arrived.
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(box->text(), held + QLatin1Char('x'));

        // Lane 1 alone at the finish: the next race tick greets its box.
        for (int lane = 1; lane <= 4; ++lane) {
            form->setCarTop(lane, lane == 1 ? 7560.f : 0.f);
        }
        form->timer1Timer();
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label9"))->text(),
                 QStringLiteral("Congradulations ") + box->displayText());
    }

    // Rich text pasted with its plain form brings neither its size nor its
    // colour: the help text keeps its own look.
    void help_text_keeps_its_format() {
        const Editable help = editable("Text5");
        const QTextCharFormat format = help.help->currentCharFormat();
        std::unique_ptr<QMimeData> data(new QMimeData);
        data->setHtml(QStringLiteral("<span style=\"font-size:40pt;color:#ff0000\">big</span>"));
        data->setText(QStringLiteral("big"));
        QGuiApplication::clipboard()->setMimeData(data.release());
        QTest::keyClick(help.widget, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(help.text().startsWith(QStringLiteral("big")));
        QTextCursor cursor(help.help->document());
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().foreground(), format.foreground());
        QCOMPARE(cursor.charFormat().font(), format.font());
    }
};

QTEST_MAIN(TestOutsideData)
#include "tst_outside_data.moc"
