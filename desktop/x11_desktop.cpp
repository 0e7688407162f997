#include "x11_desktop.h"

#include "x11_reply.h"

#include <QList>
#include <cstring>
#include <xcb/randr.h>

namespace desktop {

namespace {

// No window manager has more desktops; a larger number is a fault.
constexpr std::uint32_t kMostDesktops = 1024;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    if (name == XCB_ATOM_NONE) {
        return nullptr;
    }
    auto reply = owned(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, longs), nullptr));
    if (reply && reply->type == XCB_ATOM_NONE) {
        reply.reset();
    }
    return reply;
}

xcb_screen_t* screenOf(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem > 0; --number, xcb_screen_next(&it)) {
        if (number == 0) {
            return it.data;
        }
    }
    return nullptr;
}

std::optional<QRect> workArea(xcb_connection_t* c, xcb_window_t root) {
    const std::vector<std::uint32_t> current = propertyLongs(
        property(c, root, atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1).get());
    const std::optional<std::uint32_t> longs = workAreaLongs(current.empty() ? 0 : current[0]);
    if (!longs) {
        return std::nullopt;
    }
    const auto areas = property(c, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, *longs);
    return workAreaFrom(current, propertyLongs(areas.get()));
}

std::vector<Monitor> monitors(xcb_connection_t* c, xcb_screen_t* screen) {
    std::vector<Monitor> found;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        found = monitorsFrom(owned(xcb_randr_get_monitors_reply(
                                       c, xcb_randr_get_monitors(c, screen->root, 1), nullptr))
                                 .get());
    }
    if (found.empty()) {
        const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        found.push_back({whole, whole, true});
    }
    return found;
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

} // namespace

std::optional<std::uint32_t> workAreaLongs(std::uint32_t desktop) {
    if (desktop >= kMostDesktops) {
        return std::nullopt;
    }
    return 4 * (desktop + 1);
}

std::optional<QRect> workAreaFrom(const std::vector<std::uint32_t>& current,
                                  const std::vector<std::uint32_t>& areas) {
    const std::uint64_t desktop = current.empty() ? 0 : current[0];
    if (desktop >= kMostDesktops || areas.size() < 4 * (desktop + 1)) {
        return std::nullopt;
    }
    const std::uint32_t* v = areas.data() + 4 * desktop;
    // Signed 16-bit coordinates and sizes are all X has.
    for (std::size_t i = 0; i < 4; ++i) {
        if (v[i] > 0x7fff) {
            return std::nullopt;
        }
    }
    return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
}

std::vector<Monitor> monitorsFrom(const xcb_randr_get_monitors_reply_t* reply) {
    std::vector<Monitor> found;
    if (!reply) {
        return found;
    }
    // Each monitor's fixed part and its outputs must lie within the reply.
    const auto* at = reinterpret_cast<const std::uint8_t*>(reply + 1);
    const std::uint8_t* end =
        reinterpret_cast<const std::uint8_t*>(reply) + 32 + std::uint64_t(reply->length) * 4;
    for (std::uint32_t i = 0; i < reply->nMonitors; ++i) {
        if (std::size_t(end - at) < sizeof(xcb_randr_monitor_info_t)) {
            break;
        }
        xcb_randr_monitor_info_t m;
        std::memcpy(&m, at, sizeof m);
        const std::uint64_t size = sizeof m + std::uint64_t(m.nOutput) * 4;
        if (std::uint64_t(end - at) < size) {
            break;
        }
        at += size;
        if (m.width == 0 || m.height == 0) {
            continue;
        }
        const QRect geometry(m.x, m.y, m.width, m.height);
        found.push_back({geometry, geometry, m.primary != 0});
    }
    return found;
}

double xftDpiFrom(const QByteArray& resources) {
    for (const QByteArray& line : resources.split('\n')) {
        if (line.startsWith("Xft.dpi:")) {
            bool ok = false;
            const double dpi = line.mid(8).trimmed().toDouble(&ok);
            // Beyond what any screen has, the number is a fault.
            return ok && dpi > 0 && dpi <= 9600 ? dpi : 0;
        }
    }
    return 0;
}

xcb_connection_t* askedX11Connection(const QByteArray& display, int* screen) {
    static int asked = 0;
    static const std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &asked));
    *screen = asked;
    return xcb_connection_has_error(connection.get()) == 0 ? connection.get() : nullptr;
}

X11Desktop askX11Desktop(xcb_connection_t* connection, int screenNumber) {
    X11Desktop desktop;
    xcb_screen_t* screen = screenOf(connection, screenNumber);
    if (!screen) {
        desktop.monitors.push_back({});
        return desktop;
    }
    desktop.monitors = monitors(connection, screen);
    // Qt's usable part of a monitor: its share of the work area.
    if (const std::optional<QRect> area = workArea(connection, screen->root)) {
        for (Monitor& m : desktop.monitors) {
            const QRect left = m.geometry & *area;
            m.available = left.isEmpty() ? m.geometry : left;
        }
    }
    const auto pointer = owned(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (pointer && pointer->same_screen) {
        desktop.pointer = QPoint(pointer->root_x, pointer->root_y);
    }
    desktop.xftDpi = xftDpiFrom(propertyBytes(
        property(connection, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 1 << 16)
            .get()));
    return desktop;
}

} // namespace desktop
