#pragma once

// The part of a monitor that its panels leave, where the window is centred.
// Qt 6.4 on X takes the window manager's work area (_NET_WORKAREA) into a
// screen's available geometry only while there is a single monitor; with
// several, each screen's available geometry is the whole monitor, and a
// window centred on it lies partly under a panel. On X the monitor's share
// of the work area is asked of the X server instead; elsewhere Qt's answer
// stands.

#include <QPoint>
#include <QRect>

class QScreen;

namespace desktop {

QRect usableArea(const QScreen& screen);

// `share` (the server's pixels) in the device-independent pixels of a screen
// whose corner is at `origin` and scale `ratio`: Qt keeps a screen's corner in
// the server's pixels and scales what lies on it from there. Rounded inward.
QRect inScreenPixels(const QRect& share, QPoint origin, double ratio);

} // namespace desktop
