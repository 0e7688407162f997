#include "window_system.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#ifdef QUORVANE_FREE_DESKTOP
#include <cstdint>
#include <memory>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include "x11_asked.h"
#endif

namespace desktop {

namespace {

#ifdef QUORVANE_FREE_DESKTOP

enum class Wayland { Absent, TitleBarsByQt, TitleBarsByCompositor };

void noteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    // Given this interface, Qt leaves the title bar to the compositor.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        *static_cast<bool*>(data) = true;
    }
}

void ignoreRemoval(void*, wl_registry*, std::uint32_t) {}

// Asks the session's compositor, as Qt would find it, what it offers.
Wayland askWayland() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qgetenv("XDG_SESSION_TYPE") != QByteArrayLiteral("wayland")) {
        return Wayland::Absent;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return Wayland::Absent;
    }
    bool compositorDecorates = false;
    const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &compositorDecorates);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) {
        return Wayland::Absent;
    }
    return compositorDecorates ? Wayland::TitleBarsByCompositor : Wayland::TitleBarsByQt;
}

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
    // frames from the window's hints. Qt's own title bar only where no X
    // server answers.
    const Wayland wayland = askWayland();
    const char* platform = nullptr;
    if (wayland == Wayland::TitleBarsByCompositor) {
        platform = "wayland";
    } else if (x11Answers()) {
        platform = "xcb";
    } else if (wayland == Wayland::TitleBarsByQt) {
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
