// Names of every kind in the name boxes: very long, every script, combining
// marks, joiners, control characters and text that looks like markup. The
// box keeps what it is given and the greeting shows exactly that, as text.

#include "caption_label.h"
#include "form1.h"
#include "lane_names.h"
#include "startup.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>
#include <optional>

using window::CaptionLabel;
using window::Form1;

namespace {

const QString kGreeting = QStringLiteral("Congradulations ");
constexpr qsizetype kLong = 100'000;

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString repeatedTo(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) {
        text += piece;
    }
    text.truncate(length);
    if (text.back().isHighSurrogate()) {
        text.chop(1);
    }
    return text;
}

// Columns of the label that carry ink: anything unlike its top-left corner.
std::pair<int, int> inkColumns(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class TestHostileNames : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QLineEdit* box(int lane) { return form->findChild<QLineEdit*>(lanes::nameBox(lane)); }
    CaptionLabel* greeting() { return form->findChild<CaptionLabel*>("Label9"); }
    CaptionLabel* status() { return form->findChild<CaptionLabel*>("Label7"); }

    // As a player does it: click into the box, rub out the space, paste.
    void paste(int lane, const QString& text) {
        QTest::mouseClick(box(lane), Qt::LeftButton);
        QTest::keyClick(box(lane), Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box(lane), Qt::Key_V, Qt::ControlModifier);
    }

    // One key press per code point, each carrying its text, as an input
    // method delivers it: a surrogate pair comes in one event.
    void type(int lane, const QString& text) {
        QTest::mouseClick(box(lane), Qt::LeftButton);
        QTest::keyClick(box(lane), Qt::Key_Backspace);
        for (char32_t codePoint : text.toUcs4()) {
            const QString key = QString::fromUcs4(&codePoint, 1);
            QTest::sendKeyEvent(QTest::Click, box(lane), Qt::Key_unknown, key, Qt::NoModifier);
        }
    }

    // Ends a race with `lanes` at or past the line, the others short of it;
    // false if the finishing tick left the race running.
    [[nodiscard]] bool finish(std::initializer_list<int> lanes) {
        QTest::mouseClick(form->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        for (int lane : lanes) {
            form->setCarTop(lane, 7559.f);
        }
        form->timer1Timer();
        if (form->timer1()->isActive()) {
            return false;
        }
        form->timer2Timer();
        return true;
    }

    // The greeting shows ink, and the window shows the greeting: its picture
    // differs from the window's without it.
    bool greetingDrawnInTheWindow() {
        const auto [left, right] = inkColumns(picture(greeting()));
        const QImage with = picture(form.get());
        greeting()->hide();
        const QImage without = picture(form.get());
        greeting()->show();
        return right > left && with != without;
    }
    static QImage picture(QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        // Timers fire only when a test fires them.
        form->timer1()->setInterval(1'000'000'000);
        form->timer2()->setInterval(1'000'000'000);
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void pastedNameKeptAndGreetedAsText_data();
    void pastedNameKeptAndGreetedAsText();
    void typedNameGreetedAsTyped_data();
    void typedNameGreetedAsTyped();
    void markupShowsAsItsCharacters_data();
    void markupShowsAsItsCharacters();
    void fourLongNamesFinish_data();
    void fourLongNamesFinish();
};

void TestHostileNames::pastedNameKeptAndGreetedAsText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("held");
    // What the box holds, where it is not the name as pasted.
    const auto row = [](const char* title, const QString& name,
                        const std::optional<QString>& held = std::nullopt) {
        QTest::newRow(title) << name << held.value_or(name);
    };
    row("100000 letters", QString(kLong, QLatin1Char('n')));
    row("100000 mixed", repeatedTo(u("Zoë 😀 e\u0301 שלום "), kLong));
    row("combining marks", u("Z\u0351\u0352\u0353a\u0301\u0302\u0303l\u0334go"));
    row("lone combining mark", u("\u0301"));
    row("right to left", u("שלום עולם"));
    row("arabic", u("مرحبا بالعالم"));
    row("mixed direction", u("Ada שלום 12 مرحبا!"));
    row("bidi override", u("\u202Eevil\u202C name"));
    row("emoji", u("😀🏁🚗"));
    row("emoji sequences", u("👩\u200D💻 🏳\uFE0F\u200D🌈 👍🏽"));
    row("zero width", u("a\u200Bb\u200Cc\u200Dd\uFEFFe\u2060f"));
    row("only zero width", u("\u200B\u200B\u200B"));
    row("tab and bell", u("a\tb\u0007c"));
    row("escape sequence", u("\u001B[31mred\u001B[0m"));
    row("nul", QString(u("a")) + QChar(0) + u("b"));
    row("line breaks", u("one\ntwo\r\nthree\u2028four"), u("one two three four"));
    row("bold markup", u("<b>x</b>"));
    row("entity", u("&amp; &lt;"));
    row("image markup", u("<img src=\"file:///etc/passwd\">"));
    row("script markup", u("<script>alert(1)</script>"));
    row("spaces", u("   "));
}

// The box keeps every character but a line break, which it holds as the
// space it shows; whichever lane wins, its greeting is the fixed words
// followed by exactly what the box holds, as plain text.
void TestHostileNames::pastedNameKeptAndGreetedAsText() {
    QFETCH(QString, name);
    QFETCH(QString, held);
    for (int lane = 1; lane <= 4; ++lane) {
        paste(lane, name);
        QCOMPARE(box(lane)->text().size(), held.size());
        QCOMPARE(box(lane)->text(), held);
        QCOMPARE(form->nameText(lane), held.toStdString());
    }
    for (int winner = 1; winner <= 4; ++winner) {
        QVERIFY2(finish({winner}), "the finish left the race running");
        QCOMPARE(greeting()->text(), kGreeting + held);
        QCOMPARE(status()->text(), QStringLiteral("LANE %1 WINS").arg(winner));
    }
    QCOMPARE(greeting()->textFormat(), Qt::PlainText);
    QVERIFY2(greetingDrawnInTheWindow(), "the window does not show the greeting");
    if (name.size() < 200) {
        // Short enough to be handed to the layout whole, characters and all.
        QCOMPARE(greeting()->laidOutLength(), greeting()->text().size());
    } else {
        QCOMPARE_LT(greeting()->laidOutLength(), 10'000);
    }
}

void TestHostileNames::typedNameGreetedAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("latin") << u("Zoë Åsa");
    QTest::newRow("dead key accent") << u("e\u0301mile");
    QTest::newRow("hebrew") << u("שלום");
    QTest::newRow("emoji") << u("😀🏁");
    QTest::newRow("joiner") << u("👩\u200D💻");
    QTest::newRow("markup") << u("<i>&nbsp;</i>");
}

void TestHostileNames::typedNameGreetedAsTyped() {
    QFETCH(QString, name);
    type(3, name);
    QCOMPARE(box(3)->text(), name);
    QVERIFY2(finish({1, 3}), "the finish left the race running");
    QCOMPARE(greeting()->text(), kGreeting + name);
    QCOMPARE(status()->text(), QStringLiteral("LANE 3 WINS"));
}

void TestHostileNames::markupShowsAsItsCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("bold") << u("<b>x</b>");
    QTest::newRow("entity") << u("&amp;&amp;");
    QTest::newRow("image") << u("<img src=\"x.png\">");
    QTest::newRow("line break") << u("a<br>b");
    QTest::newRow("font") << u("<font size=7>W</font>");
}

// Drawn as characters, a markup-looking name takes the width of all its
// characters; read as markup it would take far less.
void TestHostileNames::markupShowsAsItsCharacters() {
    QFETCH(QString, name);
    paste(2, name);
    QVERIFY2(finish({2}), "the finish left the race running");
    const QString text = greeting()->text();
    QCOMPARE(text, kGreeting + name);

    const QFontMetrics metrics(greeting()->font());
    const int asText = metrics.horizontalAdvance(text);
    const int asMarkup =
        metrics.horizontalAdvance(QTextDocumentFragment::fromHtml(text).toPlainText());
    QVERIFY2(asText < greeting()->contentsRect().width(), "the row must fit on one line");
    QVERIFY2(asText - asMarkup > 10, "the row must look different when read as markup");

    const QImage image = greeting()->grab().toImage();
    const auto [left, right] = inkColumns(image);
    QCOMPARE_GT(right, left);
    const int ink = right - left + 1;
    QVERIFY2(std::abs(ink - asText) <= 4,
             qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink).arg(asText)));
}

void TestHostileNames::fourLongNamesFinish_data() {
    QTest::addColumn<QString>("piece");
    QTest::newRow("words") << u("Ada Lovelace ");
    QTest::newRow("one long word") << u("n");
    QTest::newRow("emoji") << u("😀");
    QTest::newRow("right to left words") << u("שלום עולם ");
    // A name of no width: all of it would go on the line after the fixed
    // words, which does not show.
    QTest::newRow("one grapheme of marks") << u("\u0301");
    QTest::newRow("zero width spaces") << u("\u200B");
}

// Four 100,000-character names and a finish: the finishing tick, the
// announcer and a full repaint all complete, and the greeting lays out only
// what fits in it.
void TestHostileNames::fourLongNamesFinish() {
    QFETCH(QString, piece);
    std::array<QString, 4> names;
    for (int lane = 1; lane <= 4; ++lane) {
        names[lane - 1] = repeatedTo(QString::number(lane) + piece, kLong);
        paste(lane, names[lane - 1]);
        QCOMPARE(box(lane)->text(), names[lane - 1]);
    }
    QVERIFY2(finish({1, 2, 3, 4}), "the finish left the race running");
    QCOMPARE(greeting()->text(), kGreeting + names[3]);
    QCOMPARE(status()->text(), QStringLiteral("LANE 4 WINS"));
    form->repaint();
    QVERIFY2(greetingDrawnInTheWindow(), "the window does not show the greeting");
    QCOMPARE_LT(greeting()->laidOutLength(), 10'000);

    // The window goes on working: a new name and another finish.
    paste(1, u("Bo"));
    QVERIFY2(finish({1}), "the finish left the race running");
    QCOMPARE(greeting()->text(), kGreeting + u("Bo"));
}

QTEST_MAIN(TestHostileNames)
#include "tst_form1_hostile_names.moc"
