// Timer2 wakes the game only while the status line lags the cars: never while
// waiting, racing short of the line or with a result standing, and once after
// the tick that decides a race, within its 10 ms.

#include "demand_timer.h"
#include "form1.h"
#include "startup.h"

#include <QLabel>
#include <QtTest>

using window::DemandTimer;
using window::Form1;

class TestForm1Wakeups : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;
    int firings = 0;

    QString status() { return form->findChild<QLabel*>("Label7")->text(); }
    void placeCars(const QList<int>& tops) {
        for (int lane = 1; lane <= 4; ++lane) {
            form->setCarTop(lane, float(tops[lane - 1]));
        }
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        app::showAtStartUp(*form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        firings = 0;
        connect(form->timer2(), &DemandTimer::timeout, this, [this] { ++firings; });
    }
    void cleanup() { form.reset(); }

    void demandTimerRunsOnlyEnabledAndDue_data();
    void demandTimerRunsOnlyEnabledAndDue();
    void nothingToAnnounceWakesNothing_data();
    void nothingToAnnounceWakesNothing();
    void sharedFinishAnnouncedByOneFiring_data();
    void sharedFinishAnnouncedByOneFiring();
};

void TestForm1Wakeups::demandTimerRunsOnlyEnabledAndDue_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("due");
    QTest::newRow("enabled, nothing due") << true << false;
    QTest::newRow("enabled and due") << true << true;
    QTest::newRow("disabled, due") << false << true;
    QTest::newRow("disabled, nothing due") << false << false;
}

void TestForm1Wakeups::demandTimerRunsOnlyEnabledAndDue() {
    QFETCH(bool, enabled);
    QFETCH(bool, due);
    DemandTimer timer;
    timer.setInterval(1);
    int fired = 0;
    connect(&timer, &DemandTimer::timeout, this, [&fired] { ++fired; });
    // Either order of the two settings ends the same.
    timer.setDue(due);
    enabled ? timer.start() : timer.stop();
    QCOMPARE(timer.isActive(), enabled);
    QCOMPARE(timer.isArmed(), enabled && due);
    if (enabled && due) {
        // A firing that leaves it due is followed by more, as any timer's.
        QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 20000);
        timer.setDue(false);
        QVERIFY(!timer.isArmed());
        QVERIFY(timer.isActive());
        timer.stop();
        timer.setDue(true);
        QVERIFY(!timer.isArmed());
        timer.start();
        QVERIFY(timer.isArmed());
    }
}

// Whatever the race does short of a finish, and however a result stands,
// Timer2 stays enabled with its 10 ms and has no firing pending.
void TestForm1Wakeups::nothingToAnnounceWakesNothing_data() {
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("announce"); // let the result be shown first
    QTest::addColumn<bool>("reset");
    QTest::newRow("waiting") << QList<int>{0, 0, 0, 0} << 0 << false << false;
    QTest::newRow("racing") << QList<int>{0, 0, 0, 0} << 5 << false << false;
    QTest::newRow("every car one step short")
        << QList<int>{7460, 7460, 7460, 7460} << 0 << false << false;
    QTest::newRow("result shown") << QList<int>{7559, 0, 7559, 0} << 1 << true << false;
    QTest::newRow("result shown, Start again")
        << QList<int>{7559, 0, 7559, 0} << 2 << true << false;
    QTest::newRow("finished, then Reset before the announcement")
        << QList<int>{7559, 7559, 0, 0} << 1 << false << true;
    QTest::newRow("result shown, then Reset") << QList<int>{0, 0, 7559, 0} << 1 << true << true;
}

void TestForm1Wakeups::nothingToAnnounceWakesNothing() {
    QFETCH(QList<int>, tops);
    QFETCH(int, ticks);
    QFETCH(bool, announce);
    QFETCH(bool, reset);
    placeCars(tops);
    for (int tick = 0; tick < ticks; ++tick) {
        form->command1Click();
        form->timer1Timer();
        if (announce) {
            QTRY_VERIFY_WITH_TIMEOUT(!form->timer2()->isArmed(), 20000);
        }
    }
    if (reset) {
        form->command2Click();
        QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    }
    if (announce && !reset) {
        QVERIFY(status().endsWith(QLatin1String(" WINS")));
    }
    QVERIFY(form->timer2()->isActive());
    QCOMPARE(form->timer2()->interval(), 10);
    QVERIFY2(!form->timer2()->isArmed(), qPrintable(status()));
    // Clicks into the name boxes change nothing the announcer reads.
    QTest::mouseClick(form->findChild<QWidget*>("Text3"), Qt::LeftButton);
    QVERIFY(!form->timer2()->isArmed());
}

// Two, three or four cars past the line in the tick that ends the race: the
// real Timer2 fires once, the status line shows the highest lane, and no
// firing follows.
void TestForm1Wakeups::sharedFinishAnnouncedByOneFiring_data() {
    QTest::addColumn<QList<int>>("tops"); // before the deciding tick
    QTest::addColumn<QString>("winText");
    QTest::newRow("lanes 1 and 2") << QList<int>{7559, 7559, 0, 0} << "LANE 2 WINS";
    QTest::newRow("lanes 2 and 4") << QList<int>{0, 7559, 0, 7559} << "LANE 4 WINS";
    QTest::newRow("lanes 1, 2 and 3") << QList<int>{7559, 7559, 7559, 0} << "LANE 3 WINS";
    QTest::newRow("all four") << QList<int>{7559, 7559, 7559, 7559} << "LANE 4 WINS";
}

void TestForm1Wakeups::sharedFinishAnnouncedByOneFiring() {
    QFETCH(QList<int>, tops);
    QFETCH(QString, winText);
    placeCars(tops);
    QVERIFY(!form->timer2()->isArmed());
    form->command1Click();
    form->timer1Timer();
    QVERIFY(!form->timer1()->isActive());
    // Not yet written: that is the announcer's, due within its period.
    QCOMPARE(status(), QStringLiteral("RACE IS STILL RUNNING"));
    QVERIFY(form->timer2()->isArmed());
    QCOMPARE(form->timer2()->interval(), 10);

    QTRY_COMPARE_WITH_TIMEOUT(status(), winText, 20000);
    QCOMPARE(firings, 1);
    QVERIFY(!form->timer2()->isArmed());
}

QTEST_MAIN(TestForm1Wakeups)
#include "tst_form1_wakeups.moc"
