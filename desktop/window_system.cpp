#include "window_system.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#ifdef QUORVANE_FREE_DESKTOP
#include <cstdint>
#include <memory>
#include <xcb/xcb.h>

#include "wayland_desktop.h"
#include "x11_asked.h"
#endif

namespace desktop {

namespace {

#ifdef QUORVANE_FREE_DESKTOP

bool x11Answers() {
    int screen = 0;
    return askedX11Connection(nullptr, &screen) != nullptr;
}

#endif

} // namespace

#ifdef QUORVANE_FREE_DESKTOP
namespace {
struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
std::unique_ptr<xcb_connection_t, XcbDisconnect> x11Asked;
int x11Screen = 0;
} // namespace

xcb_connection_t* askedX11Connection(const char* display, int* screen) {
    if (!x11Asked) {
        x11Asked.reset(xcb_connect(display, &x11Screen));
    }
    *screen = x11Screen;
    return xcb_connection_has_error(x11Asked.get()) == 0 ? x11Asked.get() : nullptr;
}
#endif

bool chooseWindowSystem(int argc, char* argv[]) {
    // A window system asked for by name is used as asked.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
#ifdef QUORVANE_FREE_DESKTOP
    // Native where the compositor draws the title bar, which then offers no
    // maximise to a fixed-size window; through XWayland where the title bar
    // would be Qt's own, which offers it, since X window managers draw their
    // frames from the window's hints. But where an output is scaled, native
    // all the same: XWayland draws at scale 1 and the compositor stretches
    // it, soft; Qt's title bar there has the maximise guard. Qt's own title
    // bar also where no X server answers.
    const std::optional<WaylandDesktop>& wayland = askWaylandDesktop();
    const std::optional<WaylandOutput> scaled = wayland ? wayland->mostScaled() : std::nullopt;
    const char* platform = nullptr;
    if (wayland && (wayland->drawsTitleBars || (scaled && scaled->scale > 1))) {
        platform = "wayland";
    } else if (x11Answers()) {
        platform = "xcb";
    } else if (wayland) {
        platform = "wayland";
    } else {
        std::fputs("quorvane: no graphical display could be opened "
                   "(no Wayland compositor or X server answered)\n",
                   stderr);
        return false;
    }
    qputenv("QT_QPA_PLATFORM", platform);
#endif
    return true;
}

} // namespace desktop
