#pragma once

// The lanes' controls by name, as the window's own lane table gives them:
// lane 1's name box is nameBox(1). Tests find the controls through it; the
// names themselves are checked where the window is built.

#include "lane_controls.h"

#include <QString>
#include <QStringList>

namespace lanes {

inline QString nameBox(int lane) {
    return QString::fromUtf8(window::laneControls(lane).nameBox);
}

inline QString carPicture(int lane) {
    return QString::fromUtf8(window::laneControls(lane).carPicture);
}

// Every control a player types into: the four name boxes, then the help box.
inline QStringList editable() {
    QStringList names;
    for (const window::LaneControls& lane : window::kLaneControls) {
        names << QString::fromUtf8(lane.nameBox);
    }
    return names << QStringLiteral("Text5");
}

} // namespace lanes
