/*
 * Applies clicks, timer firings and name edits to a plain picture of the race: car positions in
 * twips, a running flag, two texts and four names. The situation is not stored but worked out from
 * the flag and the positions. A click is matched to a control, which may start or reset the race
 * or overwrite a name. Race ticks move the cars and end the race; the status line changes only on
 * a later announcer tick or a reset.
 */
#include "race_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace model {

namespace {

QRect twips(int x, int y, int w, int h) {
    constexpr int k = RaceModel::kTwipsPerPixel;
    return {x / k, y / k, w / k, h / k};
}

int laneOf(Target target) {
    // Relies on the four box targets being consecutive in the enum: Box3 is 5 and Box1 is 3, so 5
    // - 3 + 1 gives lane 3.
    return static_cast<int>(target) - static_cast<int>(Target::Box1) + 1;
}

} // namespace

QRect RaceModel::rectOf(Target target) {
    switch (target) {
    case Target::Start:
        return twips(3840, 1920, 1335, 495);
    case Target::Reset:
        return twips(5400, 1920, 1335, 495);
    case Target::Box1:
        return twips(4560, 3120, 2655, 375);
    case Target::Box2:
        return twips(4560, 3600, 2655, 375);
    case Target::Box3:
        return twips(4560, 4080, 2655, 375);
    case Target::Box4:
        return twips(4560, 4560, 2655, 375);
    case Target::Nothing:
        break;
    }
    return {};
}

Target RaceModel::hit(QPoint windowPoint) {
    for (Target target :
         {Target::Start, Target::Reset, Target::Box1, Target::Box2, Target::Box3, Target::Box4}) {
        if (rectOf(target).contains(windowPoint)) {
            return target;
        }
    }
    return Target::Nothing;
}

Situation RaceModel::situation() const {
    // Tested before the positions, because a restart from Finished leaves cars past the line while
    // the race runs.
    if (running) {
        return Situation::Running;
    }
    if (leader() > 0) {
        return Situation::Finished;
    }
    if (std::any_of(top.begin(), top.end(), [](int t) { return t != 0; })) {
        // Stopped with every car short of the finish: no rule leads here.
        throw std::logic_error("the model left the three situations");
    }
    return Situation::Waiting;
}

int RaceModel::leader() const {
    // Counting down settles ties for the higher lane: with lanes 2 and 4 both past 7560, lane 4
    // wins.
    for (int lane = kLanes; lane >= 1; --lane) {
        if (top[static_cast<std::size_t>(lane - 1)] >= kThreshold) {
            return lane;
        }
    }
    return 0;
}

void RaceModel::click(QPoint windowPoint) {
    const Target target = hit(windowPoint);
    switch (target) {
    case Target::Start:
        start();
        break;
    case Target::Reset:
        reset();
        break;
    case Target::Box1:
    case Target::Box2:
    case Target::Box3:
    case Target::Box4:
        clickBox(laneOf(target));
        break;
    case Target::Nothing:
        break;
    }
}

void RaceModel::start() {
    if (fault_ == Fault::StartDoesNothing) {
        return;
    }
    switch (situation()) {
    case Situation::Waiting:  // a new race from the top
    case Situation::Finished: // one more tick, which ends the race again
        running = true;
        break;
    case Situation::Running: // no effect
        break;
    }
}

void RaceModel::reset() {
    // Every situation becomes Waiting; the greeting and the names stay.
    running = false;
    top.fill(0);
    status = stillRunning();
}

void RaceModel::clickBox(int lane) {
    names[static_cast<std::size_t>(lane - 1)] =
        fault_ == Fault::ClickLeavesBoxEmpty ? QString() : QStringLiteral(" ");
}

void RaceModel::raceTick(const std::function<float()>& draw) {
    if (situation() != Situation::Running) {
        throw std::logic_error("a race tick while the race timer is off");
    }
    for (int& position : top) {
        const float r = draw();
        // Maps the draw to 1 to 100 twips: 0.0 gives 1, 0.5 gives 51.
        const int step = static_cast<int>(std::floor(static_cast<double>(r) * 100.0 + 1.0));
        if (r < 0.0f || r >= 1.0f || step < 1 || step > 100) {
            throw std::logic_error("a draw outside [0, 1)");
        }
        position += step;
    }
    // Looked up only after all four cars have moved, so lane order within the tick gives no head
    // start.
    if (const int winner = leader()) {
        running = false; // Running becomes Finished
        // Copies the name as it stands now; later edits leave the greeting alone until another
        // finish.
        greeting = greetingFor(names[static_cast<std::size_t>(winner - 1)]);
    }
}

void RaceModel::announcerTick() {
    if (const int winner = leader()) {
        status = winText(winner);
    }
}

void RaceModel::insertText(int lane, int caret, const QString& text) {
    names[static_cast<std::size_t>(lane - 1)].insert(caret, text);
}

void RaceModel::backspace(int lane, int caret) {
    QString& name = names[static_cast<std::size_t>(lane - 1)];
    if (caret <= 0) {
        return;
    }
    // A surrogate pair goes as one character.
    const bool pair =
        caret >= 2 && name.at(caret - 1).isLowSurrogate() && name.at(caret - 2).isHighSurrogate();
    const int count = pair ? 2 : 1;
    name.remove(caret - count, count);
}

} // namespace model
