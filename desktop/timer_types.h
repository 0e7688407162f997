#pragma once

// Which kind of timer keeps a period steady at the least cost on this system.

#include <Qt>

namespace desktop {

// For a period of tens of milliseconds or more that must hold on average,
// like the race tick's 100 ms.
Qt::TimerType steadyTimerType();

} // namespace desktop
