// The step generator on its own and in many simulated races. Every clock here
// is one the test drives, so each run draws the same numbers and the
// statistical bounds, set far out in the tails, hold every time.

#include "race_test_support.h"

#include <QtTest>

#include <algorithm>
#include <set>
#include <vector>

using namespace racetest;
using race::StepGenerator;

namespace {

// How the clock behaves while races run.
enum class ClockModel {
    Frozen,        // never moves at all: the worst case for the reseeds
    PerRaceTick,   // reads the same within a race tick, moves 100 ms between ticks
    PerNanosecond, // moves on by one at every reading
};

TestClock makeClock(ClockModel model, std::uint64_t start) {
    return TestClock(start, model == ClockModel::PerNanosecond ? 1 : 0);
}

// How far the clock moves in one race tick under each model.
std::uint64_t tickNs(ClockModel model) {
    return model == ClockModel::PerRaceTick ? kTickNs : 0;
}

std::vector<int> drawSteps(StepGenerator& generator, ClockModel model, const TestClock& clock,
                           int count) {
    std::vector<int> result;
    result.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        result.push_back(StepGenerator::stepFor(generator.reseedAndDraw()));
        if (i % race::kLaneCount == race::kLaneCount - 1) {
            clock.advance(tickNs(model));
        }
    }
    return result;
}

// Pearson's statistic of observed counts against a uniform expectation.
double chiSquare(const std::vector<long>& counts) {
    long total = 0;
    for (long c : counts) {
        total += c;
    }
    const double expected = double(total) / double(counts.size());
    double sum = 0;
    for (long c : counts) {
        sum += (double(c) - expected) * (double(c) - expected) / expected;
    }
    return sum;
}

void addClockRows() {
    QTest::addColumn<ClockModel>("model");
    QTest::newRow("frozen clock") << ClockModel::Frozen;
    QTest::newRow("clock moving per race tick") << ClockModel::PerRaceTick;
    QTest::newRow("clock moving per reading") << ClockModel::PerNanosecond;
}

constexpr std::uint64_t kSomeMoment = 1'700'000'000'123'456'789ULL; // a wall clock reading, ns

} // namespace

Q_DECLARE_METATYPE(ClockModel)

class TestStepGenerator : public QObject {
    Q_OBJECT

private slots:
    void drawFromBitsEnds_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("step");
        QTest::newRow("all zero") << quint32(0) << 1;
        QTest::newRow("lowest bit") << quint32(1) << 1;
        QTest::newRow("half way") << quint32(0x800000) << 51;
        QTest::newRow("largest 24-bit value") << quint32(0xFFFFFF) << 100;
    }
    void drawFromBitsEnds() {
        QFETCH(quint32, bits);
        QFETCH(int, step);
        const float r = StepGenerator::drawFromBits(bits);
        QCOMPARE_GE(r, 0.0f);
        QCOMPARE_LT(r, 1.0f);
        QCOMPARE(StepGenerator::stepFor(r), step);
    }

    // All 2^24 draws: each gives exactly 1 + floor(100 r), worked out here in
    // integers, so no rounding edge goes astray and none lands on 101.
    void everyDrawGivesItsExactStep() {
        std::vector<long> counts(race::kMaxStep + 1, 0);
        for (std::uint32_t bits = 0; bits <= 0xFFFFFFu; ++bits) {
            const int step = StepGenerator::stepFor(StepGenerator::drawFromBits(bits));
            const int exact = 1 + int((std::uint64_t(bits) * 100) >> 24);
            if (step != exact) {
                QFAIL(qPrintable(QStringLiteral("bits %1 give step %2, not %3")
                                     .arg(bits, 0, 16)
                                     .arg(step)
                                     .arg(exact)));
            }
            ++counts[std::size_t(step)];
        }
        // Every step takes an equal slice: 2^24 / 100 = 167772.16.
        for (int step = race::kMinStep; step <= race::kMaxStep; ++step) {
            QVERIFY(counts[std::size_t(step)] == 167772 || counts[std::size_t(step)] == 167773);
        }
    }

    // The draw as reseedAndDraw composes it, from a word of the mixed state.
    // The mixing is a bijection, so every word occurs; the draw depends on its
    // top 24 bits, each of which is tried here at both ends of the words that
    // share them and in the middle: all 2^24 draws, none reaching 1.
    void composedDrawNeverReachesOne_data() {
        QTest::addColumn<quint64>("lowBits");
        QTest::newRow("low 40 bits clear") << quint64(0);
        QTest::newRow("low 40 bits half way") << (quint64(1) << 39);
        QTest::newRow("low 40 bits set") << ((quint64(1) << 40) - 1);
    }
    void composedDrawNeverReachesOne() {
        QFETCH(quint64, lowBits);
        float previous = -1.0f;
        for (std::uint64_t top = 0; top <= 0xFFFFFFu; ++top) {
            const float r = StepGenerator::drawFromWord(top << 40 | lowBits);
            const int step = StepGenerator::stepFor(r);
            const int exact = 1 + int((top * 100) >> 24);
            if (!(r >= 0.0f && r < 1.0f) || step != exact || r <= previous) {
                QFAIL(qPrintable(QStringLiteral("word %1: draw %2, step %3, not %4")
                                     .arg(top << 40 | lowBits, 16, 16, QLatin1Char('0'))
                                     .arg(double(r), 0, 'g', 9)
                                     .arg(step)
                                     .arg(exact)));
            }
            previous = r;
        }
    }

    void fourDrawsOfATickDiffer_data() {
        QTest::addColumn<quint64>("reading");
        QTest::newRow("zero") << quint64(0);
        QTest::newRow("one") << quint64(1);
        QTest::newRow("a wall clock reading") << quint64(kSomeMoment);
        QTest::newRow("top bit only") << (quint64(1) << 63);
        QTest::newRow("all bits") << ~quint64(0);
    }
    void fourDrawsOfATickDiffer() {
        QFETCH(quint64, reading);
        StepGenerator generator = frozenGenerator(reading);
        constexpr int kTicks = 2000;
        int ticksWithEqualSteps = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            std::set<float> draws;
            std::set<int> steps;
            for (int lane = 0; lane < race::kLaneCount; ++lane) {
                const float r = generator.reseedAndDraw();
                draws.insert(r);
                steps.insert(StepGenerator::stepFor(r));
            }
            QCOMPARE(draws.size(), std::size_t(race::kLaneCount));
            if (steps.size() < std::size_t(race::kLaneCount)) {
                ++ticksWithEqualSteps;
            }
        }
        // Four independent steps share a value in about 5.9% of ticks;
        // cars in lockstep would share one in every tick.
        QCOMPARE_LT(ticksWithEqualSteps, kTicks / 8);
    }

    void stepsAreNearUniform_data() { addClockRows(); }
    void stepsAreNearUniform() {
        QFETCH(ClockModel, model);
        const TestClock clock = makeClock(model, kSomeMoment);
        StepGenerator generator(clock);
        const std::vector<int> steps = drawSteps(generator, model, clock, 200000);

        std::vector<long> single(race::kMaxStep, 0);
        std::vector<long> pairs(100, 0); // tenths of consecutive steps
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE_GE(steps[i], race::kMinStep);
            QCOMPARE_LE(steps[i], race::kMaxStep);
            ++single[std::size_t(steps[i] - 1)];
            if (i > 0) {
                ++pairs[std::size_t((steps[i - 1] - 1) / 10 * 10 + (steps[i] - 1) / 10)];
            }
        }
        // 99 degrees of freedom each: mean 99, standard deviation 14.
        const double one = chiSquare(single);
        const double two = chiSquare(pairs);
        QCOMPARE_LT(one, 200);
        QCOMPARE_LT(two, 200);
    }

    void drawsFollowTheClock_data() {
        QTest::addColumn<ClockModel>("model");
        QTest::addColumn<quint64>("offset");
        QTest::newRow("frozen clocks one nanosecond apart") << ClockModel::Frozen << quint64(1);
        QTest::newRow("runs one race tick apart") << ClockModel::PerRaceTick << quint64(kTickNs);
        QTest::newRow("runs a day apart") << ClockModel::PerRaceTick << quint64(86400) * 1000000000;
        QTest::newRow("reading clocks one nanosecond apart")
            << ClockModel::PerNanosecond << quint64(1);
    }
    void drawsFollowTheClock() {
        QFETCH(ClockModel, model);
        QFETCH(quint64, offset);
        const TestClock first = makeClock(model, kSomeMoment);
        const TestClock same = makeClock(model, kSomeMoment);
        const TestClock later = makeClock(model, kSomeMoment + offset);
        StepGenerator a(first);
        StepGenerator b(same);
        StepGenerator c(later);
        const std::vector<int> stepsA = drawSteps(a, model, first, 400);
        const std::vector<int> stepsB = drawSteps(b, model, same, 400);
        const std::vector<int> stepsC = drawSteps(c, model, later, 400);

        // No hidden seed: the same readings give the same race ...
        QVERIFY(stepsA == stepsB);
        // ... and another start time another one; chance alone matches 1 in 100.
        long matching = 0;
        for (std::size_t i = 0; i < stepsA.size(); ++i) {
            matching += stepsA[i] == stepsC[i] ? 1 : 0;
        }
        QCOMPARE_LT(matching, 20);
    }

    // Every reseed reads the clock, not only the first: two generators that
    // agree so far part ways as soon as their clocks do.
    void reseedsFollowTheClockMidRun() {
        const TestClock first(kSomeMoment);
        const TestClock second(kSomeMoment);
        StepGenerator a(first);
        StepGenerator b(second);
        const std::vector<int> before = drawSteps(a, ClockModel::PerRaceTick, first, 40);
        QVERIFY(before == drawSteps(b, ClockModel::PerRaceTick, second, 40));

        second.advance(1);
        const std::vector<int> afterA = drawSteps(a, ClockModel::PerRaceTick, first, 400);
        const std::vector<int> afterB = drawSteps(b, ClockModel::PerRaceTick, second, 400);
        long matching = 0;
        for (std::size_t i = 0; i < afterA.size(); ++i) {
            matching += afterA[i] == afterB[i] ? 1 : 0;
        }
        QCOMPARE_LT(matching, 20);
    }

    void systemClockDrawsStayInRange() {
        StepGenerator generator;
        for (int i = 0; i < 100000; ++i) {
            const float r = generator.reseedAndDraw();
            QCOMPARE_GE(r, 0.0f);
            QCOMPARE_LT(r, 1.0f);
        }
    }

    // Races from the top with one generator, as in one run of the program.
    void racesFromTheStart_data() { addClockRows(); }
    void racesFromTheStart() {
        QFETCH(ClockModel, model);
        const TestClock clock = makeClock(model, kSomeMoment);
        StepGenerator generator(clock);
        race::MemoryControls controls;
        controls.names = {"Ann", "Bob", "Cy", "Dee"};

        constexpr int kRaces = 3000;
        std::array<int, race::kLaneCount + 1> wins{};
        int shortest = 1 << 30;
        for (int n = 0; n < kRaces; ++n) {
            race::reset(controls);
            race::start(controls);
            const RaceOutcome outcome = runUntilFinish(controls, generator, clock, tickNs(model));
            shortest = std::min(shortest, outcome.ticks);

            // 75 steps of at most 100 fall short of 7560.
            QCOMPARE_GE(outcome.ticks, 76);
            QVERIFY(!controls.raceTimerEnabled);
            QVERIFY(outcome.winner != 0);
            // The winner is the highest lane at or past the threshold, and
            // the greeting names the same lane as the status line.
            for (int lane = outcome.winner + 1; lane <= race::kLaneCount; ++lane) {
                QCOMPARE_LT(controls.carTop(lane), race::kFinishThreshold);
            }
            QCOMPARE(controls.greeting,
                     std::string(race::kGreeting) + controls.nameText(outcome.winner));
            for (float top : controls.tops) {
                QCOMPARE_LE(top, race::kFinishThreshold - 1 + race::kMaxStep);
            }
            ++wins[std::size_t(outcome.winner)];
            if (model != ClockModel::Frozen) {
                clock.advance(7 * 1'000'000'007ULL); // players between races
            }
        }
        qInfo("shortest race %d ticks; wins by lane %d %d %d %d", shortest, wins[1], wins[2],
              wins[3], wins[4]);

        // Ties go to the higher lane, so lane 4 wins somewhat more often than
        // lane 1; cars in lockstep would hand lane 4 nearly every race.
        for (int lane = 1; lane <= race::kLaneCount; ++lane) {
            const double share = double(wins[std::size_t(lane)]) / kRaces;
            QVERIFY2(share > 0.12 && share < 0.45,
                     qPrintable(QStringLiteral("lane %1 won %2").arg(lane).arg(share)));
        }
    }
};

QTEST_APPLESS_MAIN(TestStepGenerator)
#include "tst_step_generator.moc"
