#include "usable_area.h"

#include <QScreen>
#include <cmath>

#ifdef QUORVANE_FREE_DESKTOP
#include "x11_desktop.h"

#include <QGuiApplication>
#endif

namespace desktop {

QRect inScreenPixels(const QRect& share, QPoint origin, double ratio) {
    const auto from = [&](int at, int corner) { return std::ceil((at - corner) / ratio) + corner; };
    const auto to = [&](int at, int corner) { return std::floor((at - corner) / ratio) + corner; };
    const int left = int(from(share.left(), origin.x()));
    const int top = int(from(share.top(), origin.y()));
    const int right = int(to(share.left() + share.width(), origin.x()));
    const int bottom = int(to(share.top() + share.height(), origin.y()));
    return QRect(left, top, right - left, bottom - top);
}

QRect usableArea(const QScreen& screen) {
#ifdef QUORVANE_FREE_DESKTOP
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection()) {
        const QPoint origin = screen.geometry().topLeft();
        for (const Monitor& m : askX11Desktop(x11->connection(), 0).monitors) {
            if (m.geometry.topLeft() == origin) {
                const QRect share = inScreenPixels(m.available, origin, screen.devicePixelRatio());
                return share & screen.availableGeometry();
            }
        }
    }
#endif
    return screen.availableGeometry();
}

} // namespace desktop
