#include "x11_desktop.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using Owned = std::unique_ptr<Reply, Free>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Owned<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, std::uint32_t longs) {
    if (name == XCB_ATOM_NONE) {
        return nullptr;
    }
    Owned<xcb_get_property_reply_t> reply(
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

// The desktop's Xft.dpi, as Qt reads it from the resource database.
double xftDpi(xcb_connection_t* c, xcb_window_t root) {
    const auto reply = property(c, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 1 << 16);
    if (!reply || reply->format != 8) {
        return 0;
    }
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    for (const QByteArray& line : resources.split('\n')) {
        if (line.startsWith("Xft.dpi:")) {
            bool ok = false;
            const double dpi = line.mid(8).trimmed().toDouble(&ok);
            return ok && dpi > 0 ? dpi : 0;
        }
    }
    return 0;
}

// The usable area of the current desktop, as the window manager gives it.
std::optional<QRect> workArea(xcb_connection_t* c, xcb_window_t root) {
    std::uint32_t desktop = 0;
    if (const auto current =
            property(c, root, atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
        current && current->format == 32 && xcb_get_property_value_length(current.get()) >= 4) {
        desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(current.get()));
    }
    const auto areas =
        property(c, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * (desktop + 1));
    if (!areas || areas->format != 32 ||
        std::uint32_t(xcb_get_property_value_length(areas.get())) < 16 * (desktop + 1)) {
        return std::nullopt;
    }
    const auto* v =
        static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get())) + 4 * desktop;
    return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
}

std::vector<Monitor> monitors(xcb_connection_t* c, xcb_screen_t* screen) {
    std::vector<Monitor> found;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        const Owned<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen->root, 1), nullptr));
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t& m = *it.data;
                const QRect geometry(m.x, m.y, m.width, m.height);
                found.push_back({geometry, geometry, m.primary != 0});
            }
        }
    }
    if (found.empty()) {
        const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        found.push_back({whole, whole, true});
    }
    return found;
}

} // namespace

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
    const Owned<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (pointer && pointer->same_screen) {
        desktop.pointer = QPoint(pointer->root_x, pointer->root_y);
    }
    desktop.xftDpi = xftDpi(connection, screen->root);
    return desktop;
}

} // namespace desktop
