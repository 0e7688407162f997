#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <functional>

class QWidget;

namespace desktop {

// Where the client area of a window of this size goes so that the whole
// window, with this frame around it, sits in the middle of the usable area.
// Where the whole window is taller (or wider) than the area, its top (or left)
// edge goes to the area's, so that the title bar stays on the screen and the
// player can still move it. The frame may come in fractions of a pixel (a
// scaled window's frame drawn in device pixels): the place is then the one
// of the window's pixel grid nearest to the middle, the odd half pixel going
// right and below. At a fractional scale the window's size is the one it
// has in device pixels, given in its own (see windowSizeAt()).
QPoint centredPlace(QSizeF window, const QMarginsF& frame, const QRect& area);

// The size a window of this size has on screen at this device pixel ratio,
// in its own pixels: its device pixels are whole, so at 1.875 a 595 pixel
// tall window takes 1116 device pixels, 595.2 of its own.
QSizeF windowSizeAt(QSize window, qreal ratio);

// Shows the window centred, frame included, on the usable area of the monitor
// in use, and then calls `shown`. On X under a manager that announces the
// frame, the window is shown once it has (within a fraction of a second):
// later than the call returns.
void showCentred(QWidget& window, std::function<void()> shown);

} // namespace desktop
