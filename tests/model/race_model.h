#pragma once

// The race as its rules state it, written apart from the game's own code:
// three situations, the moves between them, and what each of the eight
// events does to what the players see. The model test runs this beside the
// real window and compares the two after every event.

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

namespace model {

enum class Situation { Waiting, Running, Finished };

// What a click at a window point lands on, as far as the race is concerned.
enum class Target { Nothing, Start, Reset, Box1, Box2, Box3, Box4 };

// Deliberate slips, so that the tests can show the harness notices a wrong
// window and shrinks the evidence.
enum class Fault { None, ClickLeavesBoxEmpty, StartDoesNothing };

class RaceModel {
public:
    static constexpr int kLanes = 4;
    static constexpr int kThreshold = 7560; // twips between start and finish line
    static constexpr int kTwipsPerPixel = 15;

    static QString stillRunning() { return QStringLiteral("RACE IS STILL RUNNING"); }
    static QString greetingFor(const QString& name) {
        return QStringLiteral("Congradulations ") + name;
    }
    static QString winText(int lane) { return QStringLiteral("LANE %1 WINS").arg(lane); }

    // Where the handled controls stand, in window pixels.
    static QRect rectOf(Target target);
    static Target hit(QPoint windowPoint);

    explicit RaceModel(Fault fault = Fault::None) : fault_(fault) {}

    Situation situation() const;
    // The highest lane at or past the threshold, 0 if none.
    int leader() const;

    // Events. `draw` yields the generator's next number in [0, 1).
    void click(QPoint windowPoint);
    void raceTick(const std::function<float()>& draw);
    void announcerTick();
    // Typing and pasting insert at the caret, which is the text box's own
    // business; the caller reads it off the box.
    void insertText(int lane, int caret, const QString& text);
    void backspace(int lane, int caret);

    // What the players see.
    std::array<int, kLanes> top{};
    bool running = false;
    QString status = stillRunning();
    QString greeting;
    std::array<QString, kLanes> names;

private:
    void start();
    void reset();
    void clickBox(int lane);

    Fault fault_;
};

} // namespace model
