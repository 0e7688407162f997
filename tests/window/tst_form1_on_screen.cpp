// The window on a real X screen during a race: what the screen shows, read
// back from the X server, against the same window drawn whole. Moving cars
// repaint only the pieces the move exposes; each piece must show its part of
// the car, and nothing may stay behind where a car was.
//
// What it sees: pieces of the window the X server was never given, or given
// late, out of place or from a stale frame. What it cannot see: a fault that
// draws every frame alike wrong, on the screen and in the window's own
// rendering both (a car in the wrong lane, a wrong colour); the tests of
// the window's look and player_view's checks of real screenshots see those.

#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using window::Form1;

class TestForm1OnScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;
    int ticks = 0;
    int frames = 0;

    QImage onScreen() {
        const QPoint origin = form->mapToGlobal(QPoint(0, 0));
        return form->screen()
            ->grabWindow(0, origin.x(), origin.y(), form->width(), form->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The screen against the window drawn whole with the cars where they are.
    // Both pictures are taken together, with no event handled between them,
    // so that the status line, which its own timer writes, is the same in
    // both. The repaints may take a while to reach the screen on a busy
    // machine; with the cars held the screen settles on the right picture.
    void expectScreenAsDrawn(const char* when) {
        QImage screen;
        QImage drawn;
        int differing = 0;
        QRect where;
        const QDeadlineTimer deadline(30000);
        do {
            QTest::qWait(40);
            screen = onScreen();
            drawn = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(screen.size(), drawn.size());
            differing = 0;
            where = QRect();
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    if (screen.pixel(x, y) != drawn.pixel(x, y)) {
                        ++differing;
                        where |= QRect(x, y, 1, 1);
                    }
                }
            }
        } while (differing > 0 && !deadline.hasExpired());
        ++frames;
        if (differing > 0) {
            const QString base = failureFolder().filePath(QStringLiteral("tst_form1_on_screen-"));
            screen.save(base + QStringLiteral("screen.png"));
            drawn.save(base + QStringLiteral("drawn.png"));
            QFAIL(qPrintable(QStringLiteral("%1, cars at %2 %3 %4 %5 twips: %6 pixels differ "
                                            "within %7,%8 %9x%10; images in %11*.png")
                                 .arg(QLatin1String(when))
                                 .arg(form->carTop(1))
                                 .arg(form->carTop(2))
                                 .arg(form->carTop(3))
                                 .arg(form->carTop(4))
                                 .arg(differing)
                                 .arg(where.x())
                                 .arg(where.y())
                                 .arg(where.width())
                                 .arg(where.height())
                                 .arg(base)));
        }
    }

    // What a failure leaves goes to the test's own folder in the build tree.
    static QDir failureFolder() {
        const QString folder = qEnvironmentVariable("QUORVANE_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(folder);
        return QDir(folder);
    }

    bool finished() const {
        for (int lane = 1; lane <= 4; ++lane) {
            if (form->carTop(lane) >= 7560.f) {
                return true;
            }
        }
        return false;
    }

private slots:
    void init() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "needs an X server: run under run_on_own_xvfb.sh");
        // A blinking text cursor would change the screen between the two looks.
        QApplication::setCursorFlashTime(0);
        form = std::make_unique<Form1>();
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The focus frame and caret of text1 show once the window is active;
        // a picture drawn before that would lack them.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        ticks = 0;
        frames = 0;
    }
    void cleanup() { form.reset(); }

    void raceOnScreenMatchesCarsDrawnWhole_data();
    void raceOnScreenMatchesCarsDrawnWhole();
};

// The race runs under its timer; after every `every`-th tick it is held
// while the screen is compared, then goes on.
void TestForm1OnScreen::raceOnScreenMatchesCarsDrawnWhole_data() {
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<int>("every");
    QTest::newRow("every tick") << 30 << 1;
    QTest::newRow("every third tick, at the race's own period") << 100 << 3;
}

void TestForm1OnScreen::raceOnScreenMatchesCarsDrawnWhole() {
    QFETCH(int, periodMs);
    QFETCH(int, every);

    expectScreenAsDrawn("at start-up");
    if (QTest::currentTestFailed()) {
        return;
    }
    QTimer* timer = form->timer1();
    timer->setInterval(periodMs);
    bool held = false;
    // Runs after the race tick, which was connected first.
    connect(timer, &QTimer::timeout, this, [&] {
        if (++ticks % every == 0) {
            timer->stop();
            held = true;
        }
    });

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    while (!finished()) {
        QTRY_VERIFY_WITH_TIMEOUT(held || finished(), 10000);
        expectScreenAsDrawn("mid-race");
        if (QTest::currentTestFailed()) {
            return;
        }
        if (!finished()) {
            held = false;
            timer->start();
        }
    }
    expectScreenAsDrawn("at the finish");
    if (QTest::currentTestFailed()) {
        return;
    }
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    expectScreenAsDrawn("after Reset");
    if (QTest::currentTestFailed()) {
        return;
    }
    qInfo("%d frames compared over %d race ticks", frames, ticks);
    QCOMPARE_GE(ticks, 76);
}

QTEST_MAIN(TestForm1OnScreen)
#include "tst_form1_on_screen.moc"
