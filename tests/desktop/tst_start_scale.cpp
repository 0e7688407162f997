// The scale the window starts at: the desktop's where the whole window fits
// the usable part of the monitor, else the largest that fits in eighths,
// whatever the desktop's scale, never below the window's own size.

#include "start_scale.h"

#include <QtTest>

class TestStartScale : public QObject {
    Q_OBJECT

private slots:
    void scale_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<double>("desktop");
        QTest::addColumn<double>("expected");

        // The window is 495x595 at scale 1, with a 4, 32, 4, 4 frame
        // 503x631, both growing with the scale: at 2 it needs 1006x1262.
        const QMargins frame(4, 32, 4, 4);
        QTest::newRow("fits at 2") << QSize(2560, 1560) << frame << 2.0 << 2.0;
        QTest::newRow("just fits at 2") << QSize(1006, 1262) << frame << 2.0 << 2.0;
        QTest::newRow("a pixel short at 2") << QSize(1006, 1261) << frame << 2.0 << 1.875;
        // 1080 / 631 = 1.71: down to the eighth below.
        QTest::newRow("1920x1080 at 2") << QSize(1920, 1080) << frame << 2.0 << 1.625;
        // 1032 / 631 = 1.635, with a 48-pixel panel.
        QTest::newRow("1920x1080, panel, at 2") << QSize(1920, 1032) << frame << 2.0 << 1.625;
        // 720 / 631 = 1.14: the largest eighth that fits, whatever the
        // desktop's scale above it (557x669, as at 120 dpi).
        QTest::newRow("1280x720 at 2") << QSize(1280, 720) << frame << 2.0 << 1.125;
        QTest::newRow("1280x720 at 1.5") << QSize(1280, 720) << frame << 1.5 << 1.125;
        QTest::newRow("1280x720 at 1.25") << QSize(1280, 720) << frame << 1.25 << 1.125;
        // Below what fits, the desktop's own.
        QTest::newRow("1280x720 at 1.1") << QSize(1280, 720) << frame << 1.1 << 1.1;
        // 768 / 631 = 1.22.
        QTest::newRow("1366x768 at 2") << QSize(1366, 768) << frame << 2.0 << 1.125;
        QTest::newRow("1366x768 at 1.5") << QSize(1366, 768) << frame << 1.5 << 1.125;
        QTest::newRow("1366x768, taskbar, at 1.25") << QSize(1366, 728) << frame << 1.25 << 1.125;
        QTest::newRow("too wide at 2") << QSize(800, 2000) << frame << 2.0 << 1.5;
        // Not even scale 1 fits: scale 1 all the same.
        QTest::newRow("1024x600 at 2") << QSize(1024, 600) << frame << 2.0 << 1.0;
        QTest::newRow("1024x600, panel, at 1.5") << QSize(1024, 576) << frame << 1.5 << 1.0;
        // 984 / 631 = 1.56 on 1280x1024 at 192 dpi.
        QTest::newRow("1280x1024, taskbar, at 2") << QSize(1280, 984) << frame << 2.0 << 1.5;
        // At scale 1 and below nothing is changed, whatever the screen.
        QTest::newRow("1024x600 at 1") << QSize(1024, 600) << frame << 1.0 << 1.0;
        QTest::newRow("tiny at 0.75") << QSize(300, 300) << QMargins() << 0.75 << 0.75;
    }
    void scale() {
        QFETCH(QSize, area);
        QFETCH(QMargins, frame);
        QFETCH(double, desktop);
        QFETCH(double, expected);
        QCOMPARE(desktop::startScale(QSize(495, 595), frame, area, desktop), expected);
    }

    // Under Windows the frame stays at the monitor's DPI whatever the
    // window's scale: it is taken off the area at the desktop's scale.
    void frameAtTheDesktopsScale_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("desktop");
        QTest::addColumn<double>("expected");
        // (720 - 72) / 595 = 1.09: scale 1, where the window's own would
        // allow 1.125 (the 192 dpi game under Wine).
        QTest::newRow("1280x720 at 2") << QSize(1280, 720) << 2.0 << 1.0;
        // (700 - 54) / 595 = 1.09.
        QTest::newRow("1024x700 at 1.5") << QSize(1024, 700) << 1.5 << 1.0;
        // (984 - 72) / 595 = 1.53.
        QTest::newRow("1280x1024, taskbar, at 2") << QSize(1280, 984) << 2.0 << 1.5;
        // (728 - 45) / 595 = 1.15.
        QTest::newRow("1366x768, taskbar, at 1.25") << QSize(1366, 728) << 1.25 << 1.125;
        QTest::newRow("fits at 2") << QSize(2560, 1440) << 2.0 << 2.0;
    }
    void frameAtTheDesktopsScale() {
        QFETCH(QSize, area);
        QFETCH(double, desktop);
        QFETCH(double, expected);
        QCOMPARE(desktop::startScale(QSize(495, 595), QMargins(4, 32, 4, 4), area, desktop,
                                     desktop::FrameScale::Desktop),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestStartScale)
#include "tst_start_scale.moc"
