#pragma once

// What an X desktop tells before Qt starts: its monitors with what the panels
// leave of them, where the pointer is, and the desktop's Xft.dpi.

#include "monitor_in_use.h"

#include <optional>
#include <vector>

struct xcb_connection_t;

namespace desktop {

struct X11Desktop {
    std::vector<Monitor> monitors; // never empty
    std::optional<QPoint> pointer;
    double xftDpi = 0; // 0: not set
};

X11Desktop askX11Desktop(xcb_connection_t* connection, int screenNumber);

} // namespace desktop
