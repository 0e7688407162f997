// Where the window opens among several monitors: on the one with the
// pointer, else the primary, else the first; centred, frame included, on
// what its panels leave of it, in the screen's own pixels.

#include "centring.h"
#include "monitor_in_use.h"
#include "usable_area.h"

#include <QtTest>

using desktop::Monitor;

Q_DECLARE_METATYPE(std::vector<Monitor>)
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {

const QSize kWindow(495, 595);
const QMargins kFrame(1, 23, 1, 5);

// Two 1280x1024 side by side, the right one with a 32-pixel panel on top.
std::vector<Monitor> sideBySide(bool primaryRight) {
    return {{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), !primaryRight},
            {QRect(1280, 0, 1280, 1024), QRect(1280, 32, 1280, 992), primaryRight}};
}

// A laptop's 1366x768 under a 1920x1080, which stands further left.
std::vector<Monitor> stacked() {
    return {{QRect(-200, 0, 1920, 1080), QRect(-200, 0, 1920, 1080), false},
            {QRect(0, 1080, 1366, 768), QRect(0, 1080, 1366, 728), true}};
}

} // namespace

class TestMonitorInUse : public QObject {
    Q_OBJECT

private slots:
    void place_data() {
        QTest::addColumn<std::vector<Monitor>>("monitors");
        QTest::addColumn<std::optional<QPoint>>("pointer");
        QTest::addColumn<QPoint>("place"); // the client area's corner

        // Left: (1280 - 497) / 2 = 391 across, (1024 - 623) / 2 = 200 down,
        // plus the frame's left and top.
        const QPoint onLeft(392, 223);
        // Right: its panel takes the top 32 pixels.
        const QPoint onRight(1280 + 392, 32 + 184 + 23);
        const std::optional<QPoint> none;
        QTest::newRow("primary left, pointer left")
            << sideBySide(false) << std::optional(QPoint(300, 500)) << onLeft;
        QTest::newRow("primary left, pointer right")
            << sideBySide(false) << std::optional(QPoint(2000, 10)) << onRight;
        QTest::newRow("primary right, pointer left")
            << sideBySide(true) << std::optional(QPoint(0, 0)) << onLeft;
        QTest::newRow("primary right, pointer right")
            << sideBySide(true) << std::optional(QPoint(2559, 1023)) << onRight;
        QTest::newRow("pointer on the first pixel right")
            << sideBySide(false) << std::optional(QPoint(1280, 0)) << onRight;
        QTest::newRow("primary right, pointer nowhere")
            << sideBySide(true) << std::optional(QPoint(3000, 0)) << onRight;
        QTest::newRow("primary left, pointer nowhere")
            << sideBySide(false) << std::optional(QPoint(-5, 0)) << onLeft;
        QTest::newRow("primary right, no pointer") << sideBySide(true) << none << onRight;
        QTest::newRow("no primary, no pointer: the first")
            << std::vector<Monitor>{sideBySide(true)[1], sideBySide(true)[0]} << none << onRight;
        // The top one sits left of the origin: (1920 - 497) / 2 - 200.
        QTest::newRow("stacked, pointer on the top one")
            << stacked() << std::optional(QPoint(1700, 40)) << QPoint(-200 + 711 + 1, 228 + 23);
        QTest::newRow("stacked, pointer on the laptop")
            << stacked() << std::optional(QPoint(10, 1500)) << QPoint(434 + 1, 1080 + 52 + 23);
        // Below the top one and right of the laptop: the primary.
        QTest::newRow("stacked, pointer in the gap beside the laptop")
            << stacked() << std::optional(QPoint(1500, 1500)) << QPoint(434 + 1, 1080 + 52 + 23);
        // 623 pixels of window and frame on the 576 a panel leaves: the title
        // bar at the top of them.
        QTest::newRow("one monitor, pointer nowhere")
            << std::vector<Monitor>{{QRect(0, 0, 1024, 600), QRect(0, 24, 1024, 576), false}}
            << std::optional(QPoint(5000, 5000)) << QPoint(263 + 1, 24 + 23);
    }
    void place() {
        QFETCH(std::vector<Monitor>, monitors);
        QFETCH(std::optional<QPoint>, pointer);
        QFETCH(QPoint, place);
        const Monitor& chosen = monitors.at(desktop::monitorInUse(monitors, pointer));
        QCOMPARE(desktop::centredPlace(kWindow, kFrame, chosen.available), place);
    }

    // What a panel leaves of a monitor, from the X server's pixels into those
    // of a scaled screen: its corner stays where the server has it.
    void usableInScreenPixels_data() {
        QTest::addColumn<QRect>("share");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("usable");
        QTest::newRow("unscaled, panel below")
            << QRect(1280, 0, 2560, 1200) << QPoint(1280, 0) << 1.0 << QRect(1280, 0, 2560, 1200);
        QTest::newRow("at 1.875 right of a laptop's")
            << QRect(1280, 0, 2560, 1200) << QPoint(1280, 0) << 1.875 << QRect(1280, 0, 1365, 640);
        QTest::newRow("at 2, panel above, odd edges inward")
            << QRect(0, 33, 1919, 1047) << QPoint(0, 0) << 2.0 << QRect(0, 17, 959, 523);
        QTest::newRow("at 2, below another monitor")
            << QRect(0, 1080 + 48, 1366, 720) << QPoint(0, 1080) << 2.0 << QRect(0, 1104, 683, 360);
    }
    void usableInScreenPixels() {
        QFETCH(QRect, share);
        QFETCH(QPoint, origin);
        QFETCH(double, ratio);
        QFETCH(QRect, usable);
        QCOMPARE(desktop::inScreenPixels(share, origin, ratio), usable);
    }
};

QTEST_GUILESS_MAIN(TestMonitorInUse)
#include "tst_monitor_in_use.moc"
