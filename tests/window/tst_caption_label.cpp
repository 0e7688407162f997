// A caption label draws its caption as a plain QLabel with the same settings
// does, and takes every setting that moves its text whenever it is set:
// changed after the label has been painted, it draws as a QLabel that had
// the setting from the start.

#include "caption_label.h"

#include <QtTest>
#include <functional>

using window::CaptionLabel;

namespace {

using Change = std::function<void(QLabel&)>;

// Too long for one line of a label 160 pixels wide, which the row that turns word wrap off counts
// on: its picture must differ from the one before.
const QString kCaption = QStringLiteral("Lane no. 1 and a few more words");

// A label on the screen, set up as the window sets up its captions; `before`
// runs before it is first shown.
template <class Label> std::unique_ptr<Label> shownLabel(const Change& before = {}) {
    auto made = std::make_unique<Label>();
    made->setTextFormat(Qt::PlainText);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    made->setWordWrap(true);
    made->setIndent(0);
    made->setText(kCaption);
    made->setGeometry(0, 0, 160, 60);
    QPalette palette = made->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    made->setPalette(palette);
    made->setAutoFillBackground(true);
    if (before) {
        before(*made);
    }
    made->show();
    if (!QTest::qWaitForWindowExposed(made.get())) {
        qFatal("a label did not show");
    }
    return made;
}

// What the screen shows of the label once its pending repaints are done.
QImage drawn(QLabel& label) {
    QCoreApplication::processEvents();
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Lets addColumn and QFETCH carry a std::function. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestCaptionLabel : public QObject {
    Q_OBJECT

private slots:
    void settingTakesEffectAfterFirstPaint_data();
    void settingTakesEffectAfterFirstPaint();
};

void TestCaptionLabel::settingTakesEffectAfterFirstPaint_data() {
    QTest::addColumn<Change>("change");

    QTest::newRow("aligned right") << Change([](QLabel& l) { l.setAlignment(Qt::AlignRight); });
    QTest::newRow("centred") << Change([](QLabel& l) { l.setAlignment(Qt::AlignHCenter); });
    QTest::newRow("at the bottom")
        << Change([](QLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignBottom); });
    QTest::newRow("centred vertically")
        << Change([](QLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); });
    QTest::newRow("no word wrap") << Change([](QLabel& l) { l.setWordWrap(false); });
    QTest::newRow("margin") << Change([](QLabel& l) { l.setMargin(6); });
    QTest::newRow("indent") << Change([](QLabel& l) { l.setIndent(12); });
    QTest::newRow("frame") << Change([](QLabel& l) {
        l.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l.setLineWidth(3);
    });
    QTest::newRow("contents margins")
        << Change([](QLabel& l) { l.setContentsMargins(10, 8, 0, 0); });
    QTest::newRow("font") << Change([](QLabel& l) {
        QFont font = l.font();
        font.setPixelSize(20);
        l.setFont(font);
    });
    // One line: QLabel keeps a wrapped line's trailing space at its visual
    // start in right-to-left text, which the game's captions never are.
    QTest::newRow("right to left") << Change([](QLabel& l) {
        l.setLayoutDirection(Qt::RightToLeft);
        l.setText(QStringLiteral("\u05de\u05e1\u05dc\u05d5\u05dc 1"));
    });
    QTest::newRow("text set as a label's") << Change([](QLabel& l) { l.setText("Other"); });
    QTest::newRow("narrower") << Change([](QLabel& l) { l.resize(90, 60); });
    QTest::newRow("rich text") << Change([](QLabel& l) {
        l.setTextFormat(Qt::RichText);
        l.setText("<b>Bold</b> words");
    });
    QTest::newRow("picture") << Change([](QLabel& l) {
        QPixmap picture(20, 20);
        picture.fill(Qt::red);
        l.setPixmap(picture);
    });
}

void TestCaptionLabel::settingTakesEffectAfterFirstPaint() {
    QFETCH(Change, change);

    auto painted = shownLabel<CaptionLabel>();
    const QImage before = drawn(*painted);
    QCOMPARE(before, drawn(*shownLabel<QLabel>()));
    change(*painted);

    auto oracle = shownLabel<QLabel>(change);
    const QImage expected = drawn(*oracle);

    QVERIFY2(expected != before, "the setting changes nothing to look at");
    QCOMPARE(drawn(*painted), expected);
}

QTEST_MAIN(TestCaptionLabel)
#include "tst_caption_label.moc"
