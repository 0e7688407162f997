#include "monitor_in_use.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace desktop {

std::size_t monitorInUse(const std::vector<Monitor>& monitors, std::optional<QPoint> pointer) {
    const auto found = [&](auto holds) {
        return std::size_t(std::find_if(monitors.begin(), monitors.end(), holds) -
                           monitors.begin());
    };
    if (pointer) {
        const std::size_t under =
            found([&](const Monitor& m) { return m.geometry.contains(*pointer); });
        if (under < monitors.size()) {
            return under;
        }
    }
    const std::size_t primary = found([](const Monitor& m) { return m.primary; });
    return primary < monitors.size() ? primary : 0;
}

QScreen* screenInUse() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        return nullptr;
    }
    std::vector<Monitor> monitors;
    for (const QScreen* screen : screens) {
        monitors.push_back({screen->geometry(), screen->availableGeometry(),
                            screen == QGuiApplication::primaryScreen()});
    }
    return screens.at(qsizetype(monitorInUse(monitors, QCursor::pos())));
}

} // namespace desktop
