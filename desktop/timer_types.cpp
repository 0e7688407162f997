#include "timer_types.h"

namespace desktop {

Qt::TimerType steadyTimerType() {
#ifdef Q_OS_WIN
    // Windows' ordinary timers fire on the system's clock tick, 15.6 ms
    // unless some program asks for finer, so a 100 ms period comes out as
    // whole ticks, near 109 ms. Only the multimedia timer, which Qt gives a
    // precise timer, keeps it; it runs only while the period does.
    return Qt::PreciseTimer;
#else
    // Elsewhere a coarse timer keeps within 5% of its period, on average
    // exactly, and Qt lines its firings up with the program's other wake-ups.
    return Qt::CoarseTimer;
#endif
}

} // namespace desktop
