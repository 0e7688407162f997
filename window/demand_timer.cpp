#include "demand_timer.h"

namespace window {

DemandTimer::DemandTimer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &DemandTimer::timeout);
}

void DemandTimer::start() {
    enabled_ = true;
    follow();
}

void DemandTimer::stop() {
    enabled_ = false;
    follow();
}

void DemandTimer::setDue(bool due) {
    due_ = due;
    follow();
}

void DemandTimer::follow() {
    const bool run = enabled_ && due_;
    if (run && !timer_.isActive()) {
        timer_.start();
    } else if (!run && timer_.isActive()) {
        timer_.stop();
    }
}

} // namespace window
