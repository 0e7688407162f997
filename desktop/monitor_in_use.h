#pragma once

// The monitor the player is using, where the window opens: the one under the
// pointer, else the primary one, else the first. Asked before the window is
// shown, Qt answers with the monitor under its default rectangle, which is
// the top-left one whatever the player uses.

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class QScreen;

namespace desktop {

struct Monitor {
    QRect geometry;
    QRect available; // less the panels
    bool primary = false;
};

// Index into `monitors` (not empty) of the one in use.
std::size_t monitorInUse(const std::vector<Monitor>& monitors, std::optional<QPoint> pointer);

// The same among the application's screens; null with no screen at all.
QScreen* screenInUse();

} // namespace desktop
