#pragma once

// A timer control whose firings are left out while nothing awaits them.
// Like any timer it is enabled or not and has an interval, and its firings
// fall on the beat of that interval from the moment it was enabled; but it
// wakes the program only while it is also due. The owner says so whenever
// what the handler would do changes, and the next beat fires: within one
// interval, just as the timer firing at every beat would have. A state that
// cannot change then costs no wake-ups at all.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace window {

class DemandTimer final : public QObject {
    Q_OBJECT
    // Read as a QTimer's are.
    Q_PROPERTY(bool active READ isActive)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(Qt::TimerType timerType READ timerType WRITE setTimerType)
public:
    explicit DemandTimer(QObject* parent = nullptr);

    // Enabled, as the window describes the timer.
    bool isActive() const { return enabled_; }
    void start();
    void stop();

    int interval() const { return interval_; }
    void setInterval(int ms);
    Qt::TimerType timerType() const { return timer_.timerType(); }
    void setTimerType(Qt::TimerType type) { timer_.setTimerType(type); }

    // Whether a firing is awaited. Saying so again while it already is keeps
    // the beat that was next.
    void setDue(bool due);

    // Whether the program will wake for a firing: enabled and due.
    bool isArmed() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void follow();
    void fired();

    QTimer timer_;
    QElapsedTimer beat_; // from the moment the timer was enabled
    int interval_ = 0;
    bool enabled_ = false;
    bool due_ = false;
};

} // namespace window
