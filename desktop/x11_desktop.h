#pragma once

// What an X desktop tells before Qt starts: its monitors with what the panels
// leave of them, where the pointer is, and the desktop's Xft.dpi.

#include "monitor_in_use.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct xcb_get_property_reply_t;
struct xcb_randr_get_monitors_reply_t;

namespace desktop {

struct X11Desktop {
    std::vector<Monitor> monitors; // never empty
    std::optional<QPoint> pointer;
    double xftDpi = 0; // 0: not set
};

X11Desktop askX11Desktop(xcb_connection_t* connection, int screenNumber);

// The connection with which the X server is asked before Qt starts, to
// `display` (empty: DISPLAY's), opened on the first call; null where the
// server does not answer. It stays open until the program ends: an X server
// resets when its last client leaves, and for that moment takes no
// connection, so Qt's own must not come in the middle of one.
xcb_connection_t* askedX11Connection(const QByteArray& display, int* screen);

// The readers of the replies, each taking what the reply holds and nothing
// past it.

// How many 32-bit items to ask of _NET_WORKAREA to reach `desktop`'s;
// nothing for a desktop no window manager numbers so high.
std::optional<std::uint32_t> workAreaLongs(std::uint32_t desktop);

// The work area of the current desktop, from the items of
// _NET_CURRENT_DESKTOP and _NET_WORKAREA.
std::optional<QRect> workAreaFrom(const std::vector<std::uint32_t>& current,
                                  const std::vector<std::uint32_t>& areas);

// The monitors of a RandR GetMonitors reply, as far as it holds them.
std::vector<Monitor> monitorsFrom(const xcb_randr_get_monitors_reply_t* reply);

// Xft.dpi from the resource database's text; 0 where it is not set.
double xftDpiFrom(const QByteArray& resources);

} // namespace desktop
