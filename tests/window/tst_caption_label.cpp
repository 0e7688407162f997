// A caption label takes every setting that moves its text, whenever it is
// set: changed after the label has been painted, it draws as a label that had
// the setting from the start.

#include "caption_label.h"

#include <QtTest>
#include <functional>

using window::CaptionLabel;

namespace {

using Change = std::function<void(CaptionLabel&)>;

// Too long for one line of a label 160 pixels wide, which the row that turns word wrap off counts
// on: its picture must differ from the one before.
const QString kCaption = QStringLiteral("Lane no. 1 and a few more words");

// A label on the screen; `before` runs before it is first shown.
std::unique_ptr<CaptionLabel> shownLabel(const Change& before = {}) {
    auto made = std::make_unique<CaptionLabel>();
    made->setCaption(kCaption);
    made->setGeometry(0, 0, 160, 60);
    // Fixed black on a filled white ground, so two labels can be compared pixel by pixel whatever
    // the desktop's theme.
    QPalette palette = made->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    made->setPalette(palette);
    made->setAutoFillBackground(true);
    // Runs after the settings above, so that it can override them: the "narrower" row turns 160 by
    // 60 into 90 by 60, which setGeometry would undo if it came later.
    if (before) {
        before(*made);
    }
    made->show();
    // QVERIFY cannot stand here, as it returns without a value; qFatal ends the run instead.
    if (!QTest::qWaitForWindowExposed(made.get())) {
        qFatal("a label did not show");
    }
    return made;
}

// What the screen shows of the label once its pending repaints are done.
QImage drawn(CaptionLabel& label) {
    QCoreApplication::processEvents();
    // One fixed format for both pictures, since images of different formats do not compare equal.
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

    QTest::newRow("aligned right")
        << Change([](CaptionLabel& l) { l.setAlignment(Qt::AlignRight); });
    QTest::newRow("centred") << Change([](CaptionLabel& l) { l.setAlignment(Qt::AlignHCenter); });
    QTest::newRow("at the bottom")
        << Change([](CaptionLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignBottom); });
    QTest::newRow("centred vertically")
        << Change([](CaptionLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); });
    QTest::newRow("no word wrap") << Change([](CaptionLabel& l) { l.setWordWrap(false); });
    QTest::newRow("margin") << Change([](CaptionLabel& l) { l.setMargin(6); });
    QTest::newRow("indent") << Change([](CaptionLabel& l) { l.setIndent(12); });
    QTest::newRow("frame") << Change([](CaptionLabel& l) {
        l.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l.setLineWidth(3);
    });
    QTest::newRow("contents margins")
        << Change([](CaptionLabel& l) { l.setContentsMargins(10, 8, 0, 0); });
    QTest::newRow("font") << Change([](CaptionLabel& l) {
        QFont font = l.font();
        font.setPixelSize(20);
        l.setFont(font);
    });
    QTest::newRow("right to left")
        << Change([](CaptionLabel& l) { l.setLayoutDirection(Qt::RightToLeft); });
    QTest::newRow("text set as a label's") << Change([](CaptionLabel& l) { l.setText("Other"); });
    QTest::newRow("narrower") << Change([](CaptionLabel& l) { l.resize(90, 60); });
    // The format is set before the text, so the tags are read as markup from the start.
    QTest::newRow("rich text") << Change([](CaptionLabel& l) {
        l.setTextFormat(Qt::RichText);
        l.setText("<b>Bold</b> words");
    });
    QTest::newRow("picture") << Change([](CaptionLabel& l) {
        QPixmap picture(20, 20);
        picture.fill(Qt::red);
        l.setPixmap(picture);
    });
}

void TestCaptionLabel::settingTakesEffectAfterFirstPaint() {
    QFETCH(Change, change);

    // Grabbing this label paints it with the old settings, so a layout kept from that paint and
    // not renewed would show in the second grab.
    auto painted = shownLabel();
    const QImage before = drawn(*painted);
    change(*painted);

    // Here the same change runs before the first show, which gives the picture to match.
    auto fresh = shownLabel(change);
    const QImage expected = drawn(*fresh);

    // Without this a row whose setting had no visible effect would pass even if the label ignored
    // it.
    QVERIFY2(expected != before, "the setting changes nothing to look at");
    QCOMPARE(drawn(*painted), expected);
}

QTEST_MAIN(TestCaptionLabel)
#include "tst_caption_label.moc"
