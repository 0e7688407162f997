#pragma once

// Drives the real window and the reference model with the same events and
// checks, after each one, that a player would see the same on both and that
// the window keeps the race's invariants.

#include "race_model.h"
#include "step_generator.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace window {
class Form1;
}

namespace model {

enum class Action {
    Click,      // left press and release at a window point
    DragOut,    // left press in a name box at a window point, release outside it
    RightClick, // right press and release in a name box at a window point
    Type,       // keys typed into a name box
    Paste,      // the clipboard set, then Ctrl+V in a name box
    Backspace,  // in a name box
    Home,       // in a name box
    End,        // in a name box
    TypeHelp,   // keys typed into the help text box
    PasteData,  // the clipboard set to outside data, then Ctrl+V in a box (lane 0: help)
    DropData,   // outside data dropped at a window point on a box (lane 0: help)
    Timer1,     // one firing of the race timer, if it is enabled
    Timer2,     // one firing of the announcer timer, if it is armed
    Paint,      // pending events handled and the whole window drawn
};

struct Event {
    Action action;
    QPoint at;       // Click, DragOut, RightClick
    int lane = 0;    // name box events
    QString text;    // Type, Paste, TypeHelp
    int content = 0; // PasteData, DropData: a row of the outside contents
};

QString describe(const Event& event);

struct Failure {
    int index = -1; // of the event after which the check failed
    QString check;
    QString detail;
};

struct Stats {
    long long events = 0;
    long long sequences = 0;
    long long finishes = 0;
    long long ties = 0;          // finishing ticks with two or more cars past the line
    long long restarts = 0;      // Start in the Finished situation
    long long resetsRunning = 0; // Reset while a race runs
    long long longestName = 0;
};

// A seeded stand-in for the clock the step generator reseeds from: it often
// repeats a reading, as a real clock does within one tick.
class SeededClock {
public:
    explicit SeededClock(std::uint64_t seed) : state_(seed), now_(seed * 1'000'003u) {}
    std::uint64_t operator()();

private:
    std::uint64_t state_;
    std::uint64_t now_;
};

// One fresh window and model for one sequence of events.
class Session {
public:
    Session(std::uint64_t seed, Fault fault);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::optional<Failure> apply(const Event& event, int index);
    // Whether the last event applied did anything at all.
    bool lastFired() const { return lastFired_; }
    Event randomEvent(std::mt19937_64& rng) const;

    Stats stats;

private:
    struct Seen {
        std::array<float, RaceModel::kLanes> top{};
        bool running = false;
        QString status;
        QString greeting;
        std::array<QString, RaceModel::kLanes> names;
    };
    struct LastFinish {
        int lane = 0;
        QString name;
    };

    std::optional<Failure> applyAndCheck(const Event& event, int index);
    Seen seen() const;
    std::optional<Failure> compare(int index, const Event& event) const;
    std::optional<Failure> checkInvariants(int index, const Event& event, const Seen& before,
                                           const Seen& after, bool ticked);
    QLineEdit* box(int lane) const;
    std::optional<Failure> pasteOrDrop(const Event& event, int index, int& touchedLane);

    RaceModel model_;
    race::StepGenerator modelSteps_;
    std::unique_ptr<window::Form1> form_;
    std::array<QWidget*, RaceModel::kLanes> cars_{};
    std::array<QLineEdit*, RaceModel::kLanes> boxes_{};
    QLabel* status_ = nullptr;
    QLabel* greeting_ = nullptr;
    QPlainTextEdit* help_ = nullptr;
    std::optional<LastFinish> lastFinish_;
    bool lastFired_ = true;
};

struct Outcome {
    std::vector<Event> events;
    std::optional<Failure> failure;
};

// A random sequence of `length` events from `seed`.
Outcome runRandom(std::uint64_t seed, int length, Fault fault, Stats& stats);

// The same events again on a fresh window. `fired`, if given, tells for
// each event whether it did anything: a Timer1 event finds its timer off.
std::optional<Failure> replay(std::uint64_t seed, const std::vector<Event>& events, Fault fault,
                              std::vector<bool>* fired = nullptr);

} // namespace model
