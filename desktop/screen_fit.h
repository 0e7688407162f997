#pragma once

// The scale the game starts at, chosen before Qt starts, where Qt takes it
// then: on the monitor the player is using, the desktop's own scale where the
// whole window fits; else the largest that fits, no smaller than the window's
// own size (see start_scale.h). Handed to Qt as QT_SCALE_FACTOR. Where the
// player has set Qt's scaling by screen or by physical size, it is left as set.

#include "window_system.h"

#include <QSize>

namespace desktop {

// `window`: the window's client area at scale 1; `chosen`: the window
// system and display the application is to open. Call before it starts.
void fitScaleBeforeStart(const WindowSystem& chosen, QSize window);

} // namespace desktop
