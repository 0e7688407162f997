// Playing through the real window: clicks, typing and the real timers.

#include "form1.h"
#include "lane_names.h"
#include "startup.h"
#include "timer_types.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using window::Form1;

class TestForm1Play : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QLineEdit* box(int lane) { return form->findChild<QLineEdit*>(lanes::nameBox(lane)); }
    QString status() { return form->findChild<QLabel*>("Label7")->text(); }
    QString greeting() { return form->findChild<QLabel*>("Label9")->text(); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }
    bool allCarsAtStart() {
        for (int lane = 1; lane <= 4; ++lane) {
            if (form->carTop(lane) != 0.f) {
                return false;
            }
        }
        return true;
    }
    // The announcer has had its turn: it has fired `times` times from now,
    // or awaits nothing, so that what it would write is on the labels.
    // Waited for, not slept for: a busy machine delays its timer.
    bool announcerHadItsTurn(int times) {
        int spoken = 0;
        const QMetaObject::Connection counting =
            connect(form->timer2(), &window::DemandTimer::timeout, this, [&spoken] { ++spoken; });
        const bool done =
            QTest::qWaitFor([&] { return spoken >= times || !form->timer2()->isArmed(); }, 30000);
        disconnect(counting);
        return done;
    }
    void typeName(int lane, const QString& name) {
        QTest::mouseClick(box(lane), Qt::LeftButton);
        QTest::keyClick(box(lane), Qt::Key_Backspace);
        QTest::keyClicks(box(lane), name);
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Real timers, shorter period: a race takes a fraction of a second.
        form->timer1()->setInterval(1);
    }
    void cleanup() { form.reset(); }

    void timersTickAtTheWindowsPeriods_data();
    void timersTickAtTheWindowsPeriods();
    void startsWaiting();
    void clickBlanksOnlyItsBox_data();
    void clickBlanksOnlyItsBox();
    void typingAndOtherClicksRunNothing();
    void wholeRace();
    void resetMidRace();
    void startPressedDuringARace_data();
    void startPressedDuringARace();
};

// The periods the window is made with, as the players' race runs at them: a
// tick every 100 ms, the status line looked at every 10 ms. The race tick
// runs on the kind of timer that keeps a steady period on this system (the
// seam's choice, which differs by system); 10 ms is precise anywhere.
void TestForm1Play::timersTickAtTheWindowsPeriods_data() {
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<Qt::TimerType>("type");
    QTest::newRow("race tick") << "Timer1" << 100 << desktop::steadyTimerType();
    QTest::newRow("announcer") << "Timer2" << 10 << Qt::PreciseTimer;
}

void TestForm1Play::timersTickAtTheWindowsPeriods() {
    QFETCH(QString, timer);
    QFETCH(int, periodMs);
    QFETCH(Qt::TimerType, type);
    // A window of its own, as the game makes it: the one of init() runs its
    // race tick faster.
    Form1 made(race::StepGenerator{}, nullptr, desktop::steadyTimerType());
    // Read as properties: the announcer's timer is a timer of its own kind.
    const auto* found = made.findChild<QObject*>(timer);
    QVERIFY(found);
    QCOMPARE(found->property("interval").toInt(), periodMs);
    QCOMPARE(found->property("timerType").value<Qt::TimerType>(), type);
}

void TestForm1Play::startsWaiting() {
    QVERIFY(!form->timer1()->isActive());
    QVERIFY(form->timer2()->isActive());
    QVERIFY(announcerHadItsTurn(3));
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    QVERIFY(greeting().isEmpty());
    QVERIFY(allCarsAtStart());
    for (int lane = 1; lane <= 4; ++lane) {
        QVERIFY(box(lane)->text().isEmpty());
    }
}

void TestForm1Play::clickBlanksOnlyItsBox_data() {
    QTest::addColumn<int>("lane");
    for (int lane = 1; lane <= 4; ++lane) {
        QTest::addRow("lane %d", lane) << lane;
    }
}

void TestForm1Play::clickBlanksOnlyItsBox() {
    QFETCH(int, lane);
    // Every box gets a different text, so a click that blanked or overwrote a neighbour would show
    // up below.
    for (int other = 1; other <= 4; ++other) {
        box(other)->setText(QStringLiteral("Name %1").arg(other));
    }
    QTest::mouseClick(box(lane), Qt::LeftButton);
    QCOMPARE(box(lane)->text(), QStringLiteral(" "));
    // The second click finds a box that already holds the space. It must still hold exactly one,
    // so the click replaces the text rather than adding to it.
    QTest::mouseClick(box(lane), Qt::LeftButton);
    QCOMPARE(box(lane)->text(), QStringLiteral(" "));
    for (int other = 1; other <= 4; ++other) {
        if (other != lane) {
            QCOMPARE(box(other)->text(), QStringLiteral("Name %1").arg(other));
        }
    }
    QVERIFY(!form->timer1()->isActive());
}

void TestForm1Play::typingAndOtherClicksRunNothing() {
    // Qt gives keyboard focus only inside the active window, and the Tab press below moves it.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClicks(box(1), QStringLiteral("Ada"));
    QTest::keyClick(box(1), Qt::Key_Tab);
    QTest::keyClicks(box(2), QStringLiteral("Bo"));
    for (const char* name : {"Text5", "Label7", "Label9", "Frame1", "Image2", "Line1"}) {
        QTest::mouseClick(form->findChild<QWidget*>(name), Qt::LeftButton);
    }
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(250, 400));
    // A press in a box with the release outside it is no click.
    QTest::mousePress(box(3), Qt::LeftButton);
    QTest::mouseRelease(box(3), Qt::LeftButton, {}, QPoint(-20, 5));

    QCOMPARE(box(1)->text(), QStringLiteral("Ada"));
    QCOMPARE(box(2)->text(), QStringLiteral("Bo"));
    QVERIFY(box(3)->text().isEmpty());
    QVERIFY(!form->timer1()->isActive());
    QVERIFY(allCarsAtStart());
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    QVERIFY(greeting().isEmpty());
}

void TestForm1Play::wholeRace() {
    const QStringList names{"Ada", "Bo", "Cy", "Di"};
    for (int lane = 1; lane <= 4; ++lane) {
        typeName(lane, names[lane - 1]);
    }
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QVERIFY(form->timer1()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!form->timer1()->isActive(), 20000);

    int winner = 0;
    for (int lane = 1; lane <= 4; ++lane) {
        if (form->carTop(lane) >= 7560.f) {
            winner = lane;
        }
        QCOMPARE_GE(form->carTop(lane), 76.f); // every car moved in every tick
    }
    QCOMPARE_GT(winner, 0);
    QCOMPARE(greeting(), "Congradulations " + names[winner - 1]);
    QTRY_COMPARE(status(), QStringLiteral("LANE %1 WINS").arg(winner));

    // Reset puts the cars back and keeps the greeting.
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(allCarsAtStart());
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    QCOMPARE(greeting(), "Congradulations " + names[winner - 1]);
    QVERIFY(announcerHadItsTurn(3));
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
}

void TestForm1Play::resetMidRace() {
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QTRY_VERIFY(form->carTop(1) > 0.f);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(!form->timer1()->isActive());
    QVERIFY(allCarsAtStart());
    QVERIFY(announcerHadItsTurn(3));
    QVERIFY(allCarsAtStart());
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    QVERIFY(greeting().isEmpty());
}

// Start pressed again and again while the cars run, under the real 100 ms
// period: the race goes on at its own pace, neither held back (the race
// still ticks) nor hurried (a press moves no car and leaves the period).
void TestForm1Play::startPressedDuringARace_data() {
    QTest::addColumn<int>("everyMs");
    QTest::addColumn<int>("forTicks");
    QTest::newRow("every 50 ms for 30 ticks") << 50 << 30;
    QTest::newRow("every 10 ms for 20 ticks") << 10 << 20;
    QTest::newRow("every 95 ms for 20 ticks") << 95 << 20;
}

void TestForm1Play::startPressedDuringARace() {
    QFETCH(int, everyMs);
    QFETCH(int, forTicks);
    form->timer1()->setInterval(100);
    int ticks = 0;
    // Where the race tick last left lane 1's car; connected after the
    // window's own handler, so it runs once the tick has moved the cars.
    float afterLastTick = 0.f;
    connect(form->timer1(), &QTimer::timeout, this, [&] {
        ++ticks;
        afterLastTick = form->carTop(1);
    });

    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    std::array<float, 4> before{};
    // Pressed until the race has ticked forTicks times: a press that
    // restarted the period would hold the race back for ever, and the
    // generous deadline says so.
    while (ticks < forTicks) {
        QVERIFY2(clock.elapsed() < 60000,
                 qPrintable(QStringLiteral("held back: %1 race ticks in %2 ms of presses")
                                .arg(ticks)
                                .arg(clock.elapsed())));
        QTest::qWait(everyMs);
        // Nothing but the race tick moved the cars, not even later.
        QCOMPARE(form->carTop(1), afterLastTick);
        for (int lane = 1; lane <= 4; ++lane) {
            before[std::size_t(lane - 1)] = form->carTop(lane);
        }
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // A press moves no car itself, and leaves the race tick's period.
        for (int lane = 1; lane <= 4; ++lane) {
            QCOMPARE(form->carTop(lane), before[std::size_t(lane - 1)]);
        }
        QVERIFY(form->timer1()->isActive());
        QCOMPARE(form->timer1()->interval(), 100);
    }
    qInfo("%d race ticks in %lld ms of pressing Start every %d ms", ticks, clock.elapsed(),
          everyMs);
    // Every tick moved every car.
    for (int lane = 1; lane <= 4; ++lane) {
        QCOMPARE_GE(form->carTop(lane), float(ticks));
        QCOMPARE_LE(form->carTop(lane), float(ticks * 100));
    }
}

QTEST_MAIN(TestForm1Play)
#include "tst_form1_play.moc"
