// The scale the window starts at: the desktop's where the whole window fits
// the usable part of the monitor, else the largest that fits in eighths,
// never below the window's own size.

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

        // The window is 495x595 at scale 1; with a 4, 64, 4, 4 frame at
        // scale 2 it needs 998x1258.
        const QMargins frame2(4, 64, 4, 4);
        QTest::newRow("fits at 2") << QSize(2560, 1560) << frame2 << 2.0 << 2.0;
        QTest::newRow("just fits at 2") << QSize(998, 1258) << frame2 << 2.0 << 2.0;
        QTest::newRow("a pixel short at 2") << QSize(998, 1257) << frame2 << 2.0 << 1.875;
        // (1080 - 68) / 595 = 1.70: down to the eighth below.
        QTest::newRow("1920x1080 at 2") << QSize(1920, 1080) << frame2 << 2.0 << 1.625;
        // (1032 - 68) / 595 = 1.62, with a 48-pixel panel.
        QTest::newRow("1920x1080, panel, at 2") << QSize(1920, 1032) << frame2 << 2.0 << 1.5;
        // (720 - 68) / 595 = 1.10.
        QTest::newRow("1280x720 at 2") << QSize(1280, 720) << frame2 << 2.0 << 1.0;
        QTest::newRow("too wide at 2") << QSize(800, 2000) << frame2 << 2.0 << 1.5;
        // Not even scale 1 fits: scale 1 all the same.
        QTest::newRow("1024x600 at 2") << QSize(1024, 600) << frame2 << 2.0 << 1.0;
        QTest::newRow("1024x600, panel, at 1.5")
            << QSize(1024, 576) << QMargins(3, 48, 3, 3) << 1.5 << 1.0;
        // (1024 - 56) / 595 = 1.63 on 1280x1024 at 192 dpi under Windows.
        QTest::newRow("1280x1024, taskbar, at 2") << QSize(1280, 984) << frame2 << 2.0 << 1.5;
        QTest::newRow("1366x768, taskbar, at 1.25")
            << QSize(1366, 728) << QMargins(5, 40, 5, 5) << 1.25 << 1.125;
        // At scale 1 and below nothing is changed, whatever the screen.
        QTest::newRow("1024x600 at 1") << QSize(1024, 600) << QMargins(4, 32, 4, 4) << 1.0 << 1.0;
        QTest::newRow("tiny at 0.75") << QSize(300, 300) << QMargins() << 0.75 << 0.75;
    }
    void scale() {
        QFETCH(QSize, area);
        QFETCH(QMargins, frame);
        QFETCH(double, desktop);
        QFETCH(double, expected);
        QCOMPARE(desktop::startScale(QSize(495, 595), frame, area, desktop), expected);
    }
};

QTEST_GUILESS_MAIN(TestStartScale)
#include "tst_start_scale.moc"
