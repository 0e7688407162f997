// The race operations driven through MemoryControls: how a race starts,
// moves, finishes, is announced and reset, and what a click into a name box
// does.

#include "race_test_support.h"

#include <QtTest>

#include <cmath>

using namespace racetest;
using race::kLanes;
using race::MemoryControls;

namespace {

// Lane n's name sits at index n - 1. The four names differ, so a greeting built from one of them
// also tells which lane was greeted.
const std::array<std::string, race::kLaneCount> kNames{"Ann", "Bob", "Cy", "Dee"};
const QString kRunning = text(race::kStillRunning);

// What a player can have brought the race to before pressing a button.
enum class Situation {
    StartUp,          // window just opened
    Running,          // started, some ticks in
    Finished,         // a race from the top has ended
    FinishedAgain,    // finished, then Start without Reset and one more tick
    ResetAfterFinish, // finished, then Reset
};

// Joins the two parts with nothing in between: the space before the name belongs to
// race::kGreeting itself. An empty name therefore still gives a text that ends in a space.
QString greetingFor(const std::string& name) {
    return text(race::kGreeting) + text(name);
}

// Lane 0 stands for "no winner", as in announcedLane and in the winner columns below, and maps to
// the running text. This lets a test compare the status line in one statement whether or not a car
// finished.
QString winText(int lane) {
    return lane == 0 ? kRunning : text(race::lane(lane).winText);
}

// The comparison includes the threshold itself, so a car standing exactly on it counts as
// finished. It looks at the positions alone and ignores the timer and the status line.
bool anyCarFinished(const MemoryControls& c) {
    for (float top : c.tops) {
        if (top >= race::kFinishThreshold) {
            return true;
        }
    }
    return false;
}

} // namespace

// Needed so that a Situation can travel through the test data tables, which hold their cells as
// QVariant. The macro has to stand at global scope, after the enum and ahead of the first
// addColumn<Situation>.
Q_DECLARE_METATYPE(Situation)

class TestRaceOperations : public QObject {
    Q_OBJECT

    MemoryControls controls;
    // Declared ahead of the generator because members are initialised in declaration order and the
    // generator is built from this clock. Both then share one reading, so advancing the clock here
    // changes what the generator sees.
    TestClock clock{0};
    race::StepGenerator steps = race::StepGenerator(clock);

    // Each lane's car at its top in twips, lane 1 first.
    void placeCars(const QList<int>& tops) {
        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            controls.setCarTop(lane, float(tops[lane - 1]));
        }
    }

    // False where the race does not come to the situation as it should.
    [[nodiscard]] bool bringTo(Situation situation) {
        controls.names = kNames;
        switch (situation) {
        case Situation::StartUp:
            return true;
        case Situation::Running:
            race::start(controls);
            for (int i = 0; i < 20; ++i) {
                race::raceTick(controls, steps);
                clock.advance(kTickNs);
            }
            return controls.raceTimerEnabled;
        case Situation::Finished:
            race::start(controls);
            runUntilFinish(controls, steps, clock);
            return !controls.raceTimerEnabled && anyCarFinished(controls);
        case Situation::FinishedAgain:
            if (!bringTo(Situation::Finished)) {
                return false;
            }
            race::start(controls);
            runUntilFinish(controls, steps, clock);
            return true;
        case Situation::ResetAfterFinish:
            if (!bringTo(Situation::Finished)) {
                return false;
            }
            race::reset(controls);
            return true;
        }
        return false;
    }

    // Adds its rows to the data table of the test function being prepared, so the caller must
    // first have added a single column of type Situation. The Start and Reset tests share it to
    // cover the same five situations.
    static void addSituationRows() {
        QTest::newRow("at start-up") << Situation::StartUp;
        QTest::newRow("mid-race") << Situation::Running;
        QTest::newRow("after a finish") << Situation::Finished;
        QTest::newRow("after Start on a finished race") << Situation::FinishedAgain;
        QTest::newRow("after a finish and a Reset") << Situation::ResetAfterFinish;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // inherits cars, names or clock from another.
    void init() {
        controls = MemoryControls{};
        // Assigning a new clock swaps in a new shared reading, while the old generator would go on
        // reading the old one. The generator must therefore be rebuilt after this line. The fixed
        // start value makes the steps of a run repeatable.
        clock = TestClock(0x0123'4567'89AB'CDEFULL);
        steps = race::StepGenerator(clock);
    }

    // --- Announcer ----------------------------------------------------------

    void announcerWritesNothingBeforeAFinish_data() {
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<bool>("timerOn");
        QTest::newRow("at start-up") << QList<int>{0, 0, 0, 0} << false;
        QTest::newRow("mid-race") << QList<int>{10, 5000, 7000, 7559} << true;
        QTest::newRow("every car one twip short") << QList<int>{7559, 7559, 7559, 7559} << true;
    }
    void announcerWritesNothingBeforeAFinish() {
        QFETCH(QList<int>, tops);
        QFETCH(bool, timerOn);
        placeCars(tops);
        controls.raceTimerEnabled = timerOn;
        const QString before = describe(controls);

        RecordingControls recorder(controls);
        race::announcerTick(recorder);
        race::announcerTick(recorder);

        // Not even the running text: only Reset puts that back.
        QCOMPARE(recorder.writes(), QStringList{});
        QCOMPARE(describe(controls), before);
    }

    void announcerNamesHighestFinishedLane_data() {
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<bool>("timerOn");
        QTest::addColumn<int>("winner");
        QTest::newRow("lane 1 exactly at the threshold, lane 2 one short")
            << QList<int>{7560, 7559, 0, 0} << false << 1;
        QTest::newRow("lane 4 exactly, lane 3 one short")
            << QList<int>{0, 0, 7559, 7560} << false << 4;
        QTest::newRow("lanes 2 and 4") << QList<int>{7000, 7560, 7000, 7560} << false << 4;
        QTest::newRow("lanes 2 and 4, lane 2 far ahead")
            << QList<int>{0, 9000, 0, 7560} << false << 4;
        QTest::newRow("lanes 1, 2 and 3") << QList<int>{7560, 7600, 7560, 7559} << false << 3;
        QTest::newRow("all four") << QList<int>{7659, 7600, 7580, 7560} << false << 4;
        QTest::newRow("while Timer1 is still on") << QList<int>{0, 0, 7560, 0} << true << 3;
        QTest::newRow("far past the threshold") << QList<int>{100000, 0, 0, 0} << false << 1;
    }
    void announcerNamesHighestFinishedLane() {
        QFETCH(QList<int>, tops);
        QFETCH(bool, timerOn);
        QFETCH(int, winner);
        placeCars(tops);
        controls.raceTimerEnabled = timerOn;
        controls.names = kNames;
        controls.greeting = "Congradulations Bob";
        MemoryControls expected = controls;
        expected.status = race::lane(winner).winText;

        RecordingControls recorder(controls);
        race::announcerTick(recorder);
        QCOMPARE(describe(controls), describe(expected));

        // A line that no longer shows the win text gets it back.
        controls.status = "something else";
        race::announcerTick(recorder);
        QCOMPARE(describe(controls), describe(expected));

        for (const QString& write : recorder.writes()) {
            QVERIFY2(write.startsWith(QLatin1String("status=")), qPrintable(write));
        }
    }

    // Several cars past the line in the one race tick that ends the race:
    // however often the announcer fires afterwards, the status line changes
    // once, straight to the highest lane's text, and a line that shows it
    // already is left alone. Start on the finished race then runs one more
    // tick; only a higher lane crossing in it changes the line again.
    void sharedFinishChangesTheStatusLineOnce_data() {
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("winner");
        QTest::newRow("lanes 1 and 2") << QList<int>{7560, 7600, 3000, 7000} << 2;
        QTest::newRow("lanes 2 and 4, lane 2 further down")
            << QList<int>{7000, 7659, 7400, 7560} << 4;
        QTest::newRow("lanes 1, 2 and 3") << QList<int>{7600, 7560, 7561, 7559} << 3;
        QTest::newRow("lanes 1, 3 and 4, lane 1 furthest")
            << QList<int>{7659, 7000, 7560, 7561} << 4;
        QTest::newRow("all four") << QList<int>{7560, 7560, 7560, 7560} << 4;
    }
    void sharedFinishChangesTheStatusLineOnce() {
        QFETCH(QList<int>, after);
        QFETCH(int, winner);
        controls.names = kNames;
        race::start(controls);
        placeForNextTick(controls, steps, after);
        race::raceTick(controls, steps);
        QVERIFY(!controls.raceTimerEnabled);

        RecordingControls recorder(controls);
        for (int firing = 0; firing < 100; ++firing) {
            race::announcerTick(recorder);
        }
        const QString announced = QStringLiteral("status='%1'").arg(winText(winner));
        QCOMPARE(recorder.writes(), QStringList{announced});
        QCOMPARE(text(controls.status), winText(winner));

        // One more tick: every finished car stays past the line, and a lane
        // above the winner crosses only if it was close enough.
        race::start(controls);
        race::raceTick(controls, steps);
        int highest = 0;
        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            if (controls.carTop(lane) >= race::kFinishThreshold) {
                highest = lane;
            }
        }
        QCOMPARE_GE(highest, winner);
        recorder.log.clear();
        for (int firing = 0; firing < 100; ++firing) {
            race::announcerTick(recorder);
        }
        const QStringList again =
            highest == winner ? QStringList{}
                              : QStringList{QStringLiteral("status='%1'").arg(winText(highest))};
        QCOMPARE(recorder.writes(), again);
    }

    // What the window's Timer2 waits for: the announcer has something to
    // write exactly while the status line lags the cars.
    void announcementDueWhileTheStatusLineLags_data() {
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("due"); // the lane whose text is due, 0 for none
        QTest::newRow("at start-up") << QList<int>{0, 0, 0, 0} << kRunning << 0;
        QTest::newRow("every car one twip short")
            << QList<int>{7559, 7559, 7559, 7559} << kRunning << 0;
        QTest::newRow("just finished, lanes 2 and 3")
            << QList<int>{0, 7560, 7600, 7559} << kRunning << 3;
        QTest::newRow("announced") << QList<int>{0, 7560, 7600, 7559} << winText(3) << 0;
        QTest::newRow("a lower lane announced")
            << QList<int>{0, 7560, 7600, 7559} << winText(2) << 3;
        QTest::newRow("a higher lane announced, its car back at the top")
            << QList<int>{7560, 0, 0, 0} << winText(4) << 1;
        QTest::newRow("announced, then every car back at the top")
            << QList<int>{0, 0, 0, 0} << winText(3) << 0;
    }
    void announcementDueWhileTheStatusLineLags() {
        QFETCH(QList<int>, tops);
        QFETCH(QString, status);
        QFETCH(int, due);
        placeCars(tops);
        controls.status = status.toStdString();
        const std::optional<std::string_view> text = race::announcementDue(controls);
        QCOMPARE(text.has_value(), due != 0);
        if (due != 0) {
            QCOMPARE(racetest::text(*text), winText(due));
        }
        // The announcer writes just that, or nothing.
        RecordingControls recorder(controls);
        race::announcerTick(recorder);
        QCOMPARE(recorder.writes().size(), due != 0 ? 1 : 0);
        QVERIFY(!race::announcementDue(controls));
    }

    // --- Race tick ----------------------------------------------------------

    void raceTickMovesEachCarByItsOwnStep_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::newRow("from the start") << QList<int>{0, 0, 0, 0};
        QTest::newRow("mid-race") << QList<int>{100, 2000, 5000, 7459};
        QTest::newRow("past the threshold, never capped") << QList<int>{20000, 9000, 7560, 7659};
        QTest::newRow("far down the track") << QList<int>{1000000, 0, 0, 0};
    }
    void raceTickMovesEachCarByItsOwnStep() {
        QFETCH(QList<int>, before);
        race::start(controls);
        for (int tick = 0; tick < 50; ++tick) {
            placeCars(before);
            const auto next = nextSteps(steps);
            race::raceTick(controls, steps);
            clock.advance(kTickNs);
            for (int lane = 1; lane <= race::kLaneCount; ++lane) {
                const int step = next[std::size_t(lane - 1)];
                QCOMPARE_GE(step, race::kMinStep);
                QCOMPARE_LE(step, race::kMaxStep);
                const float top = controls.carTop(lane);
                QCOMPARE(top, float(before[lane - 1] + step));
                QCOMPARE(std::floor(top), top);
            }
        }
    }

    void raceTickFinishesAtTheThreshold_data() {
        // The column gives the positions after the tick, not before it, and winner 0 means that
        // the race goes on. With several cars past the line the highest lane is expected, even
        // when a lower one is further down, as with 7659 in lane 2 against 7560 in lane 4.
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("winner");
        QTest::newRow("every car one twip short") << QList<int>{7559, 7559, 7559, 7559} << 0;
        QTest::newRow("lane 1 exactly at it") << QList<int>{7560, 7559, 7559, 7559} << 1;
        QTest::newRow("lane 2 exactly at it") << QList<int>{7559, 7560, 3000, 7559} << 2;
        QTest::newRow("lane 3 exactly at it") << QList<int>{7559, 7559, 7560, 7559} << 3;
        QTest::newRow("lane 4 exactly at it") << QList<int>{7559, 7559, 7559, 7560} << 4;
        QTest::newRow("lanes 2 and 4, lane 2 further down")
            << QList<int>{7000, 7659, 7400, 7560} << 4;
        QTest::newRow("lanes 1, 2 and 3") << QList<int>{7600, 7560, 7561, 7559} << 3;
        QTest::newRow("lane 1 far ahead of lane 3") << QList<int>{7659, 7559, 7560, 7000} << 3;
        QTest::newRow("all four, lane 1 furthest") << QList<int>{7659, 7600, 7580, 7560} << 4;
        QTest::newRow("one car far past") << QList<int>{5000, 6000, 20000, 7000} << 3;
    }
    void raceTickFinishesAtTheThreshold() {
        QFETCH(QList<int>, after);
        QFETCH(int, winner);
        controls.names = kNames;
        // A greeting left from an earlier race makes it visible whether the tick wrote one: it
        // must still be there when no car finishes and be replaced when one does.
        controls.greeting = "Congradulations Earlier";
        race::start(controls);
        // Each car is set back by the step it is about to get. If lane 1 should end at 7560 and
        // its next step is s, it starts at 7560 - s and the tick brings it to 7560. Advancing the
        // clock or drawing from the generator before the tick would break this.
        placeForNextTick(controls, steps, after);

        race::raceTick(controls, steps);

        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            QCOMPARE(controls.carTop(lane), float(after[lane - 1]));
        }
        QCOMPARE(controls.raceTimerEnabled, winner == 0);
        QCOMPARE(text(controls.greeting), winner == 0 ? QStringLiteral("Congradulations Earlier")
                                                      : greetingFor(kNames[winner - 1]));
        // The status line is the announcer's; the boxes are the players'.
        QCOMPARE(text(controls.status), kRunning);
        QCOMPARE(controls.names, kNames);

        // The tick and the announcer each work out the winner from the positions on their own.
        // Checking both against the same column keeps the greeting and the status line in
        // agreement.
        race::announcerTick(controls);
        QCOMPARE(text(controls.status), winText(winner));
    }

    void raceTickVisitsLanesInOrder() {
        controls.names = kNames;
        race::start(controls);
        // Lanes 2 and 4 finish, while lane 3 stops one twip short. Two finishers are needed to
        // show the order of the greetings, and lane 3 between them shows that a car short of the
        // line has neither its name read nor a greeting written.
        const QList<int> after{7000, 7600, 7559, 7560};
        placeForNextTick(controls, steps, after);

        RecordingControls recorder(controls);
        race::raceTick(recorder, steps);

        // Each car is moved before the next one is looked at.
        const QStringList moves = recorder.log.mid(0, 8);
        // Four lanes with one read and one write each make the first eight entries. The check on
        // writes() below skips four entries because reads are already gone from that list, leaving
        // one position write for each lane.
        QCOMPARE(moves, (QStringList{"read top1", "top1=7000", "read top2", "top2=7600",
                                     "read top3", "top3=7559", "read top4", "top4=7560"}));
        // The race stops before the greeting, and lane 4 writes last.
        QCOMPARE(recorder.writes().mid(4),
                 (QStringList{"timer=off", "greeting='Congradulations Bob'",
                              "greeting='Congradulations Dee'"}));
        QCOMPARE(recorder.log.filter(QStringLiteral("read name")),
                 (QStringList{"read name2", "read name4"}));
    }

    void raceTickShortOfTheFinishOnlyMovesCars() {
        controls.names = kNames;
        race::start(controls);
        // Every car ends below 7560, so the four position writes are the whole expected list: no
        // timer, greeting, status or name write may follow them.
        placeForNextTick(controls, steps, {7559, 100, 7559, 7559});

        RecordingControls recorder(controls);
        race::raceTick(recorder, steps);

        QCOMPARE(recorder.writes(),
                 (QStringList{"top1=7559", "top2=100", "top3=7559", "top4=7559"}));
        QVERIFY(controls.raceTimerEnabled);
    }

    void greetingCarriesTheNameUnchanged_data() {
        // The columns hold bytes, so the UTF-8 of a name is compared exactly as stored, without a
        // detour through QString. The greeting brings one space of its own: a box with one space
        // gives two in a row, and a name with two leading spaces gives three.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("greeting");
        QTest::newRow("empty box") << QByteArray("") << QByteArray("Congradulations ");
        QTest::newRow("one space") << QByteArray(" ") << QByteArray("Congradulations  ");
        QTest::newRow("spaces around and inside")
            << QByteArray("  Ann  Lee ") << QByteArray("Congradulations   Ann  Lee ");
        QTest::newRow("non-ASCII") << QByteArray("Zo\xc3\xab \xc3\x98stby")
                                   << QByteArray("Congradulations Zo\xc3\xab \xc3\x98stby");
    }
    void greetingCarriesTheNameUnchanged() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, greeting);
        controls.names = kNames;
        // Index 2 is lane 3, the one car that the placement below brings to the threshold, with
        // 7560 against 7000, 7559 and 7100. The greeting can therefore come from no other box.
        controls.names[2] = name.toStdString();
        race::start(controls);
        placeForNextTick(controls, steps, {7000, 7559, 7560, 7100});

        race::raceTick(controls, steps);

        QCOMPARE(QByteArray::fromStdString(controls.greeting), greeting);
    }

    void greetingAfterAClickAndNoTyping() {
        controls.names = kNames;
        race::nameBoxClick(controls, 4);
        race::start(controls);
        // Lanes 2 and 4 both finish at 7600. Lane 4 is greeted last, so its blanked box decides
        // the text and not the name in lane 2.
        placeForNextTick(controls, steps, {7000, 7600, 7000, 7600});

        race::raceTick(controls, steps);

        QCOMPARE(controls.greeting, std::string("Congradulations  "));
        // "Congradulations" has 15 letters; the greeting's own space and the space that the click
        // left in the box make 17. Trimming either one would show up here.
        QCOMPARE(controls.greeting.size(), std::size_t(17));
    }

    void greetingShowsTheNameHeldAtTheFinish() {
        controls.names = kNames;
        race::start(controls);
        for (int tick = 0; tick < 10; ++tick) {
            race::raceTick(controls, steps);
            clock.advance(kTickNs);
        }
        QVERIFY(controls.raceTimerEnabled);

        // Each new name begins with a space, as it would if the player typed after the blank that
        // a click leaves in the box. The names are changed in mid-race, so a greeting taken from
        // the names held at the start would not match.
        const std::array<std::string, race::kLaneCount> renamed{" Eve", " Fay", " Gus", " Hal"};
        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            race::nameBoxClick(controls, lane);
            controls.setNameText(lane, renamed[std::size_t(lane - 1)]);
        }
        const RaceOutcome outcome = runUntilFinish(controls, steps, clock);

        QVERIFY(outcome.winner != 0);
        QCOMPARE(text(controls.greeting), greetingFor(renamed[std::size_t(outcome.winner - 1)]));
    }

    // --- Start --------------------------------------------------------------

    void startTurnsTheRaceOnAndNothingElse_data() {
        QTest::addColumn<Situation>("situation");
        addSituationRows();
    }
    void startTurnsTheRaceOnAndNothingElse() {
        QFETCH(Situation, situation);
        QVERIFY2(bringTo(situation), "the race did not come to the situation");
        MemoryControls expected = controls;
        expected.raceTimerEnabled = true;

        RecordingControls recorder(controls);
        race::start(recorder);

        QCOMPARE(recorder.log, QStringList{"timer=on"});
        QCOMPARE(describe(controls), describe(expected));
    }

    void startWhileRunningChangesNothing() {
        MemoryControls pressedAgain;
        // The second race has a clock and generator of its own, started from the same reading as
        // init() uses, so both races draw equal steps. With one shared generator the two ticks
        // would take different draws and the comparison would mean nothing.
        TestClock otherClock(0x0123'4567'89AB'CDEFULL);
        race::StepGenerator otherSteps(otherClock);
        controls.names = kNames;
        pressedAgain.names = kNames;
        race::start(controls);
        race::start(pressedAgain);

        int ticks = 0;
        while (controls.raceTimerEnabled && ticks < 10000) {
            race::start(pressedAgain);
            race::start(pressedAgain);
            race::raceTick(controls, steps);
            race::raceTick(pressedAgain, otherSteps);
            // Both clocks must move by the same amount in each round, or the two generators drift
            // apart and the races differ for a reason that has nothing to do with Start.
            clock.advance(kTickNs);
            otherClock.advance(kTickNs);
            race::announcerTick(controls);
            race::announcerTick(pressedAgain);
            QCOMPARE(describe(pressedAgain), describe(controls));
            ++ticks;
        }
        QVERIFY(!controls.raceTimerEnabled);
    }

    void startAfterAFinishEndsTheRaceAgainAtOnce() {
        controls.names = kNames;
        race::start(controls);
        // Nothing resets the cars from here on. Positions only grow, so a car past the line stays
        // past it, and each of the 30 rounds must end after a single tick.
        int winner = runUntilFinish(controls, steps, clock).winner;
        QVERIFY(winner != 0);

        for (int round = 1; round <= 30; ++round) {
            std::array<std::string, race::kLaneCount> names;
            for (int lane = 1; lane <= race::kLaneCount; ++lane) {
                // Each name carries its lane and round, so a greeting left over from an earlier
                // round or taken from another lane cannot pass for the right one.
                names[std::size_t(lane - 1)] =
                    QStringLiteral("Lane %1, round %2").arg(lane).arg(round).toStdString();
                controls.setNameText(lane, names[std::size_t(lane - 1)]);
            }
            const auto before = controls.tops;
            const auto next = nextSteps(steps);

            race::start(controls);
            race::raceTick(controls, steps);
            clock.advance(kTickNs);

            for (int lane = 1; lane <= race::kLaneCount; ++lane) {
                const auto i = std::size_t(lane - 1);
                QCOMPARE(controls.tops[i], before[i] + float(next[i]));
            }
            QVERIFY(!controls.raceTimerEnabled);
            // Until the announcer fires, the line still names the last winner.
            QCOMPARE(text(controls.status), winText(winner));

            race::announcerTick(controls);
            const int now = announcedLane(controls);
            // Cars that have finished stay finished and the highest such lane is named, so the
            // winner can stay the same or move to a higher lane but not fall back. If lane 2 won
            // before, lane 3 or 4 may take over, while lane 1 cannot.
            QVERIFY2(now >= winner,
                     qPrintable(QStringLiteral("lane %1 after %2").arg(now).arg(winner)));
            QCOMPARE(text(controls.greeting), greetingFor(names[std::size_t(now - 1)]));
            winner = now;
        }
    }

    void startAfterAFinishMayMoveToAHigherLane_data() {
        // As above, these are positions after the tick. Lane 2 ends at 7700 in each row and is
        // past the line before the tick; the rows vary which other car joins it. Lane 1 arriving
        // at 7560 changes nothing, because lane 2 has the higher number.
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("winner");
        QTest::newRow("lane 4 reaches it") << QList<int>{7050, 7700, 7450, 7560} << 4;
        QTest::newRow("lane 3 reaches it") << QList<int>{7100, 7700, 7560, 7400} << 3;
        QTest::newRow("nobody else reaches it") << QList<int>{7100, 7700, 7559, 7559} << 2;
        QTest::newRow("lane 1 reaches it, but is lower") << QList<int>{7560, 7700, 7000, 7000} << 2;
    }
    void startAfterAFinishMayMoveToAHigherLane() {
        QFETCH(QList<int>, after);
        QFETCH(int, winner);
        // Lane 2 won the last race alone.
        controls.names = kNames;
        placeForNextTick(controls, steps, after);
        controls.greeting = "Congradulations Bob";
        controls.status = race::lane(2).winText;
        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            // Checks the starting point that placeForNextTick has produced. Lane 2 stands at 7700
            // less its step and must still be at 7560 or beyond, which holds for steps up to 140.
            // A car due to land on 7560 must still be short of it, which needs a step above zero.
            QCOMPARE(controls.carTop(lane) >= race::kFinishThreshold, lane == 2);
        }

        race::start(controls);
        race::raceTick(controls, steps);
        race::announcerTick(controls);

        QVERIFY(!controls.raceTimerEnabled);
        QCOMPARE(text(controls.status), winText(winner));
        QCOMPARE(text(controls.greeting), greetingFor(kNames[std::size_t(winner - 1)]));
    }

    // --- Reset --------------------------------------------------------------

    void resetReturnsToWaitingFromAnySituation_data() {
        QTest::addColumn<Situation>("situation");
        addSituationRows();
    }
    void resetReturnsToWaitingFromAnySituation() {
        QFETCH(Situation, situation);
        QVERIFY2(bringTo(situation), "the race did not come to the situation");
        const std::string greeting = controls.greeting;
        if (situation != Situation::StartUp && situation != Situation::Running) {
            QVERIFY(!greeting.empty());
        }

        RecordingControls recorder(controls);
        race::reset(recorder);

        // Six writes, status line first, nothing read.
        QCOMPARE(recorder.log, (QStringList{"status='RACE IS STILL RUNNING'", "timer=off", "top1=0",
                                            "top2=0", "top3=0", "top4=0"}));
        QCOMPARE(controls.tops, (std::array<float, race::kLaneCount>{0, 0, 0, 0}));
        QVERIFY(!controls.raceTimerEnabled);
        QCOMPARE(text(controls.status), kRunning);
        QCOMPARE(controls.greeting, greeting);
        QCOMPARE(controls.names, kNames);

        race::announcerTick(controls);
        QCOMPARE(text(controls.status), kRunning);

        // A fresh race from the top follows.
        race::start(controls);
        race::raceTick(controls, steps);
        for (float top : controls.tops) {
            QCOMPARE_GE(top, float(race::kMinStep));
            QCOMPARE_LE(top, float(race::kMaxStep));
        }
        QVERIFY(controls.raceTimerEnabled);
    }

    // --- Name boxes ---------------------------------------------------------

    void nameBoxClickBlanksOnlyItsBox_data() {
        QTest::addColumn<int>("lane");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<Situation>("situation");
        QTest::newRow("lane 1, empty") << 1 << QByteArray("") << Situation::StartUp;
        QTest::newRow("lane 2, a name, mid-race") << 2 << QByteArray("Bob") << Situation::Running;
        QTest::newRow("lane 3, already blank") << 3 << QByteArray(" ") << Situation::Finished;
        QTest::newRow("lane 4, words and spaces")
            << 4 << QByteArray("  Dee  Dee ") << Situation::StartUp;
        QTest::newRow("lane 1, non-ASCII, after a finish")
            << 1 << QByteArray("Zo\xc3\xab") << Situation::Finished;
    }
    void nameBoxClickBlanksOnlyItsBox() {
        QFETCH(int, lane);
        QFETCH(QByteArray, held);
        QFETCH(Situation, situation);
        QVERIFY2(bringTo(situation), "the race did not come to the situation");
        controls.setNameText(lane, held.toStdString());
        MemoryControls expected = controls;
        expected.setNameText(lane, " ");

        RecordingControls recorder(controls);
        race::nameBoxClick(recorder, lane);

        QCOMPARE(recorder.log, QStringList{QStringLiteral("name%1=' '").arg(lane)});
        QCOMPARE(describe(controls), describe(expected));
    }
};

// Supplies a main() that creates no application object. None is needed, since the tests call the
// ticks themselves and take time from TestClock, with no event loop or real timer. The .moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRaceOperations)
#include "tst_race_operations.moc"
