#pragma once

// The scale the game starts at, chosen before Qt starts, where Qt takes it
// then: on the monitor the player is using, the desktop's own scale where the
// whole window fits; else the largest that fits, no smaller than the window's
// own size (see start_scale.h). Handed to Qt as QT_SCALE_FACTOR. Where the
// player has set Qt's scaling by screen or by physical size, it is left as set.

#include <QSize>

namespace desktop {

// `window`: the window's client area at scale 1. Call after
// chooseWindowSystem and before the application starts.
void fitScaleBeforeStart(int argc, char* argv[], QSize window);

} // namespace desktop
