// Random play on the real window, checked event by event against the
// reference model. QUORVANE_MODEL_EVENTS sets how many events to try in all,
// QUORVANE_MODEL_SEED the seed of the first sequence (the next ones count up).
// A failure prints its seed and the shortest sequence it could be cut to.
//
// A long run, with a fresh seed and QtTest's five-minute watchdog lifted
// (one command line):
//   QUORVANE_MODEL_EVENTS=20000000 QUORVANE_MODEL_SEED=$(date +%s)
//   QTEST_FUNCTION_TIMEOUT=86400000 QT_QPA_PLATFORM=offscreen
//   build/tests/model/tst_race_model windowAgreesWithModel

#include "harness.h"
#include "shrink.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace model;

Q_DECLARE_METATYPE(model::Fault)
Q_DECLARE_METATYPE(model::Target)

namespace {

long long fromEnvironment(const char* name, long long fallback) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok, 0);
    return ok ? value : fallback;
}

int sequenceLength(std::uint64_t seed) {
    std::mt19937_64 rng(seed ^ 0x5EC0E11CEULL);
    return std::uniform_int_distribution<int>(200, 4000)(rng);
}

struct Shrunk {
    std::vector<Event> events;
    std::optional<Failure> failure;
    int tries = 0;
    bool reproduced = false;
};

Shrunk shrinkFailure(std::uint64_t seed, const Outcome& outcome, Fault fault) {
    const Failure& first = *outcome.failure;
    std::vector<Event> prefix(outcome.events.begin(), outcome.events.begin() + first.index + 1);
    Shrunk result;
    result.reproduced = replay(seed, prefix, fault).has_value();
    if (!result.reproduced) {
        result.events = prefix;
        return result;
    }
    const auto stillFails = [&](const std::vector<Event>& candidate) {
        const auto failure = replay(seed, candidate, fault);
        return failure && failure->check == first.check;
    };
    // Typing, pasting, repaints and clicks that hit nothing rarely matter:
    // try without each kind first.
    constexpr int kActions = static_cast<int>(Action::Paint) + 1;
    constexpr int kTargets = static_cast<int>(Target::Box4) + 1;
    const auto kindOf = [](const Event& event) {
        return event.action == Action::Click ? kActions + static_cast<int>(RaceModel::hit(event.at))
                                             : static_cast<int>(event.action);
    };
    prefix = dropKinds(prefix, kindOf, kActions + kTargets, stillFails, &result.tries);
    int tries = 0;
    result.events = shrink(prefix, stillFails, 4000, &tries);
    result.tries += tries;
    // Ticks that found the race timer off did nothing; leave them out.
    std::vector<bool> fired;
    replay(seed, result.events, fault, &fired);
    std::vector<Event> effective;
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        if (fired[i]) {
            effective.push_back(result.events[i]);
        }
    }
    ++result.tries;
    if (effective.size() < result.events.size() && stillFails(effective)) {
        result.events = std::move(effective);
    }
    result.failure = replay(seed, result.events, fault);
    return result;
}

QString report(std::uint64_t seed, const Outcome& outcome, const Shrunk& shrunk) {
    const Failure& first = *outcome.failure;
    QString text = QStringLiteral("seed %1: after event %2 of the sequence: %3: %4\n")
                       .arg(seed)
                       .arg(first.index + 1)
                       .arg(first.check, first.detail);
    if (!shrunk.reproduced) {
        return text + QStringLiteral("the same events on a fresh window did not fail again\n");
    }
    const Failure& last = *shrunk.failure;
    text += QStringLiteral("shrunk to %1 events in %2 replays; it fails with %3: %4\n")
                .arg(shrunk.events.size())
                .arg(shrunk.tries)
                .arg(last.check, last.detail);
    // Runs of one event, as a race's ticks, show as one line.
    for (std::size_t i = 0; i < shrunk.events.size();) {
        const QString line = describe(shrunk.events[i]);
        std::size_t end = i + 1;
        while (end < shrunk.events.size() && describe(shrunk.events[end]) == line) {
            ++end;
        }
        text += end - i == 1 ? QStringLiteral("  %1. %2\n").arg(i + 1).arg(line)
                             : QStringLiteral("  %1-%2. %3, %4 times\n")
                                   .arg(i + 1)
                                   .arg(end)
                                   .arg(line)
                                   .arg(end - i);
        i = end;
    }
    text +=
        QStringLiteral("run that sequence alone: QUORVANE_MODEL_SEED=%1 QUORVANE_MODEL_EVENTS=1 "
                       "tst_race_model windowAgreesWithModel\n")
            .arg(seed);
    return text;
}

} // namespace

class TestRaceModel : public QObject {
    Q_OBJECT

private slots:
    void shrinkKeepsOnlyWhatFails();
    void plantedFaultIsFoundAndShrunk_data();
    void plantedFaultIsFoundAndShrunk();
    void windowAgreesWithModel();
};

// The shrinker on its own: a failure needing 3 before 7, hidden in 1 to 100.
void TestRaceModel::shrinkKeepsOnlyWhatFails() {
    std::vector<int> items(100);
    std::iota(items.begin(), items.end(), 1);
    const auto stillFails = [](const std::vector<int>& candidate) {
        const auto three = std::find(candidate.begin(), candidate.end(), 3);
        return three != candidate.end() && std::find(three, candidate.end(), 7) != candidate.end();
    };
    QCOMPARE(shrink(items, stillFails, 10000), (std::vector<int>{3, 7}));
    // With no budget nothing is tried and nothing removed.
    QCOMPARE(shrink(items, stillFails, 0).size(), items.size());
}

// A model that is wrong on purpose: the harness must notice, and cut the
// evidence down to the one event that shows it.
void TestRaceModel::plantedFaultIsFoundAndShrunk_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("check");
    QTest::addColumn<Target>("clicked");
    QTest::newRow("box click blanks to nothing")
        << Fault::ClickLeavesBoxEmpty << QStringLiteral("name box") << Target::Nothing;
    QTest::newRow("start does nothing")
        << Fault::StartDoesNothing << QStringLiteral("race running") << Target::Start;
}

void TestRaceModel::plantedFaultIsFoundAndShrunk() {
    QFETCH(Fault, fault);
    QFETCH(QString, check);
    QFETCH(Target, clicked);

    Stats stats;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Outcome outcome = runRandom(seed, sequenceLength(seed), fault, stats);
        if (!outcome.failure) {
            continue;
        }
        QCOMPARE(outcome.failure->check, check);
        const Shrunk shrunk = shrinkFailure(seed, outcome, fault);
        QVERIFY(shrunk.reproduced);
        QCOMPARE(shrunk.events.size(), std::size_t(1));
        const Event& event = shrunk.events.front();
        QCOMPARE(event.action, Action::Click);
        if (clicked == Target::Nothing) {
            QCOMPARE_GE(RaceModel::hit(event.at), Target::Box1);
        } else {
            QCOMPARE(RaceModel::hit(event.at), clicked);
        }
        QVERIFY(report(seed, outcome, shrunk).contains(QStringLiteral("QUORVANE_MODEL_SEED=")));
        return;
    }
    QFAIL("the planted fault went unnoticed");
}

void TestRaceModel::windowAgreesWithModel() {
    const long long budget =
        fromEnvironment("QUORVANE_MODEL_EVENTS", QUORVANE_MODEL_DEFAULT_EVENTS);
    const auto firstSeed =
        static_cast<std::uint64_t>(fromEnvironment("QUORVANE_MODEL_SEED", 20261222));

    QElapsedTimer clock;
    clock.start();
    Stats stats;
    for (std::uint64_t seed = firstSeed; stats.events < budget; ++seed) {
        const Outcome outcome = runRandom(seed, sequenceLength(seed), Fault::None, stats);
        if (outcome.failure) {
            const QString text = report(seed, outcome, shrinkFailure(seed, outcome, Fault::None));
            QFAIL(qPrintable(text));
        }
    }
    qInfo("%lld events in %lld sequences from seed %llu, %.1f s: %lld finishes, %lld with two "
          "or more cars past the line, %lld restarts after a finish, %lld resets mid-race, "
          "longest name %lld characters",
          stats.events, stats.sequences, static_cast<unsigned long long>(firstSeed),
          double(clock.elapsed()) / 1000.0, stats.finishes, stats.ties, stats.restarts,
          stats.resetsRunning, stats.longestName);
    // The mix of events must keep taking races to the finish.
    if (stats.events >= 20000) {
        QCOMPARE_GE(stats.finishes * 1000, stats.events);
        QCOMPARE_GT(stats.restarts, 0);
    }
}

QTEST_MAIN(TestRaceModel)
#include "tst_race_model.moc"
