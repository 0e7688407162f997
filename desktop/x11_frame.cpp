#include "x11_frame.h"

#include <QWindow>

#ifdef QUORVANE_FREE_DESKTOP
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <xcb/xcb.h>

#include "x11_reply.h"
#endif

namespace desktop {

#ifdef QUORVANE_FREE_DESKTOP

namespace {

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    const auto reply =
        owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t extentsAtom(xcb_connection_t* c) {
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    return extents;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<QMarginsF> extentsOf(xcb_connection_t* c, const QWindow& qwindow) {
    const auto window = static_cast<xcb_window_t>(qwindow.winId());
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extentsAtom(c), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    const std::vector<std::uint32_t> v = propertyLongs(reply.get());
    // Left, right, top, bottom; no frame is wider than X's coordinates.
    if (v.size() != 4 || *std::max_element(v.begin(), v.end()) > 0x7fff) {
        return std::nullopt;
    }
    const qreal ratio = qwindow.devicePixelRatio();
    const auto scaled = [ratio](std::uint32_t px) { return qreal(px) / ratio; };
    return QMarginsF(scaled(v[0]), scaled(v[2]), scaled(v[1]), scaled(v[3]));
}

// Whether the window manager says it supports a hint.
bool managerSupports(xcb_connection_t* c, const char* name) {
    const xcb_atom_t wanted = atom(c, name);
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootOf(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    const std::vector<std::uint32_t> atoms = propertyLongs(reply.get());
    return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

// A client message to the window manager about the window, as the
// window-manager hints say to send it: to the root window.
void sendToManager(xcb_connection_t* c, const QWindow& window, xcb_atom_t type,
                   std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = type;
    std::size_t i = 0;
    for (const std::uint32_t value : data) {
        message.data.data32[i++] = value;
    }
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

std::optional<QMarginsF> x11FrameExtents(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.handle()) {
        return std::nullopt;
    }
    return extentsOf(c, window);
}

bool onX11() {
    return connection() != nullptr;
}

bool x11RequestFrameExtents(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.handle() || !managerSupports(c, "_NET_REQUEST_FRAME_EXTENTS")) {
        return false;
    }
    sendToManager(c, window, atom(c, "_NET_REQUEST_FRAME_EXTENTS"), {});
    return true;
}

void x11AskUnmaximised(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.handle()) {
        return;
    }
    // Remove both, as the application asks (source 1).
    sendToManager(
        c, window, atom(c, "_NET_WM_STATE"),
        {0, atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"), atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
}

bool x11KeepSize(const QWindow& window, QSize size) {
    xcb_connection_t* c = connection();
    if (!c || !window.handle()) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto reply = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!reply) {
        return false;
    }
    const qreal ratio = window.devicePixelRatio();
    const auto width = static_cast<std::uint32_t>(qRound(size.width() * ratio));
    const auto height = static_cast<std::uint32_t>(qRound(size.height() * ratio));
    const bool differs = reply->width != width || reply->height != height;
    if (differs) {
        const std::uint32_t values[] = {width, height};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(c);
    }
    return differs;
}

bool isX11FrameExtentsChange(const QWindow& window, const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!event || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || !window.handle()) {
        return false;
    }
    xcb_connection_t* c = connection();
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    return c && change->atom == extentsAtom(c) &&
           change->window == static_cast<xcb_window_t>(window.winId());
}

#else

bool onX11() {
    return false;
}
std::optional<QMarginsF> x11FrameExtents(const QWindow&) {
    return std::nullopt;
}
bool x11RequestFrameExtents(const QWindow&) {
    return false;
}
bool isX11FrameExtentsChange(const QWindow&, const void*) {
    return false;
}
void x11AskUnmaximised(const QWindow&) {}
bool x11KeepSize(const QWindow&, QSize) {
    return false;
}

#endif

} // namespace desktop
