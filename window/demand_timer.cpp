#include "demand_timer.h"

namespace window {

DemandTimer::DemandTimer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &DemandTimer::fired);
}

void DemandTimer::start() {
    if (!enabled_) {
        beat_.start();
    }
    enabled_ = true;
    follow();
}

void DemandTimer::stop() {
    enabled_ = false;
    follow();
}

void DemandTimer::setInterval(int ms) {
    interval_ = ms;
    if (timer_.isActive()) {
        timer_.stop();
        follow();
    }
}

void DemandTimer::setDue(bool due) {
    due_ = due;
    follow();
}

void DemandTimer::follow() {
    const bool run = enabled_ && due_;
    if (run && !timer_.isActive()) {
        // The next beat: no later than one interval from now, as a timer
        // that had fired all along would come.
        const qint64 sinceBeat = interval_ > 0 ? beat_.elapsed() % interval_ : 0;
        timer_.start(static_cast<int>(interval_ - sinceBeat));
    } else if (!run && timer_.isActive()) {
        timer_.stop();
    }
}

void DemandTimer::fired() {
    // From the first firing on, one every interval while it stays due.
    if (timer_.interval() != interval_) {
        timer_.start(interval_);
    }
    emit timeout();
}

} // namespace window
