#pragma once

// Shared helpers for the race tests: clocks the tests control, a look ahead at
// the steps of the next race tick, a recording wrapper around MemoryControls
// and a way to play whole races without a window.

#include "lanes.h"
#include "memory_controls.h"
#include "operations.h"
#include "step_generator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace racetest {

inline constexpr std::uint64_t kTickNs = 100'000'000; // one race tick of the system clock

// A clock the test drives: it moves by `perRead` on every reading and by
// whatever the test asks between race ticks. Copies share one reading, so
// the test keeps a copy and the generator another.
class TestClock {
public:
    explicit TestClock(std::uint64_t start, std::uint64_t perRead = 0)
        : now_(std::make_shared<std::uint64_t>(start)), perRead_(perRead) {}

    std::uint64_t operator()() const {
        const std::uint64_t reading = *now_;
        *now_ += perRead_;
        return reading;
    }
    void advance(std::uint64_t ns) const { *now_ += ns; }

private:
    std::shared_ptr<std::uint64_t> now_;
    std::uint64_t perRead_;
};

inline race::StepGenerator frozenGenerator(std::uint64_t reading) {
    return race::StepGenerator([reading] { return reading; });
}

// The steps that the next race tick will give lanes 1 to 4. The generator is
// taken by value, so the real one is not moved on; with a clock that does not
// move between here and the tick, the tick draws exactly these.
inline std::array<int, race::kLaneCount> nextSteps(race::StepGenerator copy) {
    std::array<int, race::kLaneCount> steps{};
    for (int& step : steps) {
        step = race::StepGenerator::stepFor(copy.reseedAndDraw());
    }
    return steps;
}

// Places the cars so that the next race tick leaves them exactly at `after`.
inline void placeForNextTick(race::MemoryControls& controls, const race::StepGenerator& steps,
                             const QList<int>& after) {
    const auto next = nextSteps(steps);
    for (int lane = 1; lane <= race::kLaneCount; ++lane) {
        const auto i = static_cast<std::size_t>(lane - 1);
        controls.tops[i] = static_cast<float>(after.at(lane - 1) - next[i]);
    }
}

inline QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Everything the race state holds, on one line, so a comparison that fails
// shows what differs.
inline QString describe(const race::MemoryControls& c) {
    QStringList parts;
    for (int lane = 1; lane <= race::kLaneCount; ++lane) {
        parts << QStringLiteral("top%1=%2").arg(lane).arg(double(c.carTop(lane)), 0, 'f', 3);
    }
    parts << QStringLiteral("timer=%1").arg(c.raceTimerEnabled ? "on" : "off");
    parts << QStringLiteral("status='%1'").arg(text(c.status));
    parts << QStringLiteral("greeting='%1'").arg(text(c.greeting));
    for (int lane = 1; lane <= race::kLaneCount; ++lane) {
        parts << QStringLiteral("name%1='%2'").arg(lane).arg(text(c.nameText(lane)));
    }
    return parts.join(' ');
}

// Passes every read and write on to MemoryControls and notes it, in order.
class RecordingControls final : public race::Controls {
public:
    explicit RecordingControls(race::MemoryControls& inner) : inner_(inner) {}

    mutable QStringList log;

    QStringList writes() const {
        QStringList result;
        for (const QString& entry : log) {
            if (!entry.startsWith(QLatin1String("read "))) {
                result << entry;
            }
        }
        return result;
    }

    float carTop(int lane) const override {
        log << QStringLiteral("read top%1").arg(lane);
        return inner_.carTop(lane);
    }
    void setCarTop(int lane, float twips) override {
        log << QStringLiteral("top%1=%2").arg(lane).arg(double(twips));
        inner_.setCarTop(lane, twips);
    }
    void setRaceTimerEnabled(bool enabled) override {
        log << QStringLiteral("timer=%1").arg(enabled ? "on" : "off");
        inner_.setRaceTimerEnabled(enabled);
    }
    std::string statusCaption() const override {
        log << QStringLiteral("read status");
        return inner_.statusCaption();
    }
    void setStatusCaption(std::string_view t) override {
        log << QStringLiteral("status='%1'").arg(text(t));
        inner_.setStatusCaption(t);
    }
    void setGreetingCaption(std::string_view t) override {
        log << QStringLiteral("greeting='%1'").arg(text(t));
        inner_.setGreetingCaption(t);
    }
    std::string nameText(int lane) const override {
        log << QStringLiteral("read name%1").arg(lane);
        return inner_.nameText(lane);
    }
    void setNameText(int lane, std::string_view t) override {
        log << QStringLiteral("name%1='%2'").arg(lane).arg(text(t));
        inner_.setNameText(lane, t);
    }

private:
    race::MemoryControls& inner_;
};

// The lane whose win text the status line shows, or 0 for none.
inline int announcedLane(const race::MemoryControls& c) {
    for (const race::Lane& lane : race::kLanes) {
        if (c.status == lane.winText) {
            return lane.number;
        }
    }
    return 0;
}

struct RaceOutcome {
    int ticks = 0;  // race ticks until Timer1 went off
    int winner = 0; // lane named by the status line afterwards
};

// Plays the race tick as Timer1 would, until the race stops by itself, then
// lets the announcer fire once. The clock moves by `tickNs` between ticks,
// one race tick unless told. `tickLimit` only guards against a race that
// never ends.
inline RaceOutcome runUntilFinish(race::MemoryControls& controls, race::StepGenerator& steps,
                                  const TestClock& clock, std::uint64_t tickNs = kTickNs,
                                  int tickLimit = 10000) {
    RaceOutcome outcome;
    while (controls.raceTimerEnabled && outcome.ticks < tickLimit) {
        race::raceTick(controls, steps);
        clock.advance(tickNs);
        ++outcome.ticks;
    }
    race::announcerTick(controls);
    outcome.winner = announcedLane(controls);
    return outcome;
}

} // namespace racetest
