// Where the centring puts the window's client area: a table of frames,
// usable areas and window sizes against the place chosen.

#include "centring.h"

#include <QtTest>

class TestCentring : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void scaledFrame_data();
    void scaledFrame();
};

void TestCentring::place_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QMargins>("frame"); // left, top, right, bottom
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("client");

    const QSize game(495, 595);
    // The whole window, frame included, in the middle of the area; the
    // place given is the client area's, inside the frame.
    QTest::newRow("no frame yet") << game << QMargins() << QRect(0, 0, 1280, 1024)
                                  << QPoint(392, 214);
    QTest::newRow("openbox's frame")
        << game << QMargins(1, 22, 1, 5) << QRect(0, 0, 1280, 1024) << QPoint(392, 223);
    QTest::newRow("uneven sides") << game << QMargins(4, 30, 10, 4) << QRect(0, 0, 1280, 1024)
                                  << QPoint(389, 227);
    // Panels: only what they leave counts.
    QTest::newRow("top panel") << game << QMargins(1, 22, 1, 5) << QRect(0, 30, 1280, 994)
                               << QPoint(392, 238);
    QTest::newRow("left and bottom panels")
        << game << QMargins(1, 22, 1, 5) << QRect(48, 0, 1232, 984) << QPoint(416, 203);
    // Another monitor: its own origin, right of or below the first.
    QTest::newRow("monitor on the right")
        << game << QMargins(1, 22, 1, 5) << QRect(1280, 0, 1920, 1080) << QPoint(1992, 251);
    QTest::newRow("monitor below, panel on top")
        << game << QMargins(1, 22, 1, 5) << QRect(0, 1048, 1280, 994) << QPoint(392, 1256);
    QTest::newRow("monitor left of the origin")
        << game << QMargins(1, 22, 1, 5) << QRect(-1024, 0, 1024, 768) << QPoint(-760, 95);
    // Odd leftovers: the extra pixel goes right and below.
    QTest::newRow("odd leftover") << QSize(495, 595) << QMargins() << QRect(0, 0, 1000, 800)
                                  << QPoint(252, 102);
    // Taller than the area: the title bar at its top, still centred across.
    QTest::newRow("too tall") << game << QMargins(1, 22, 1, 5) << QRect(0, 25, 1024, 575)
                              << QPoint(264, 47);
    // Wider than the area: the left edge at its left.
    QTest::newRow("too wide") << game << QMargins(1, 22, 1, 5) << QRect(10, 0, 400, 1024)
                              << QPoint(11, 223);
    // Exactly the area: at its corner, frame inside.
    QTest::newRow("just fits") << game << QMargins(1, 22, 1, 5) << QRect(0, 0, 497, 622)
                               << QPoint(1, 22);
}

void TestCentring::place() {
    QFETCH(QSize, window);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, client);
    QCOMPARE(desktop::centredPlace(window, frame, area), client);
}

// A scaled window's frame, drawn in device pixels, comes in fractions of the
// window's own pixels; the whole frame then goes to the place of the
// window's grid nearest to the middle, never a whole window pixel off it.
namespace {
// The game's 495x595 window as it stands on screen at this ratio.
QSizeF windowSizeAt(qreal ratio) {
    return desktop::windowSizeAt(QSize(495, 595), ratio);
}
} // namespace

void TestCentring::scaledFrame_data() {
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QMarginsF>("frame"); // left, top, right, bottom
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("client");

    // openbox at scale 2: 1, 22, 1, 1 device pixels on a 2560x1600 screen.
    // The exact middle puts the client's top at 107.75; 107 would leave
    // the frame 1.5 device pixels high of it.
    QTest::newRow("openbox at scale 2") << windowSizeAt(1) << QMarginsF(0.5, 11, 0.5, 0.5)
                                        << QRect(0, 0, 1280, 800) << QPoint(392, 108);
    // At 1.5: borders of one device pixel left and below, two right, and
    // a title bar of 30.
    QTest::newRow("scale 1.5") << windowSizeAt(1) << QMarginsF(1.0 / 1.5, 20, 2.0 / 1.5, 1.0 / 1.5)
                               << QRect(0, 0, 1280, 720) << QPoint(392, 72);
    // Whole pixels still halve the leftover as before: the odd one right
    // and below.
    QTest::newRow("whole pixels") << windowSizeAt(1) << QMarginsF(1, 22, 1, 5)
                                  << QRect(0, 0, 1280, 1024) << QPoint(392, 223);
    // At 1.875 the window's 595 pixels take 1116 device pixels, 595.2 of
    // its own; openbox's 1, 20, 1, 1 around them on a 1200 pixel tall area
    // leave 63 device pixels: 31.5 above. Counted as 595, the middle would
    // seem nearer 28 than 27, which puts the frame 1.5 device pixels low.
    QTest::newRow("scale 1.875, window's size in device pixels")
        << windowSizeAt(1.875) << QMarginsF(1 / 1.875, 20 / 1.875, 1 / 1.875, 1 / 1.875)
        << QRect(0, 0, 1365, 640) << QPoint(435, 27);
    // Too tall: the title bar's top at the area's, to the nearest pixel.
    QTest::newRow("too tall at scale 2") << windowSizeAt(1) << QMarginsF(0.5, 11, 0.5, 0.5)
                                         << QRect(0, 0, 800, 500) << QPoint(152, 11);
}

void TestCentring::scaledFrame() {
    QFETCH(QSizeF, window);
    QFETCH(QMarginsF, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, client);
    QCOMPARE(desktop::centredPlace(window, frame, area), client);
}

QTEST_APPLESS_MAIN(TestCentring)
#include "tst_centring.moc"
