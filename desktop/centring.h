#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace desktop {

// Where the client area of a window of this size goes so that the whole
// window, with this frame around it, sits in the middle of the usable area.
// Where the whole window is taller (or wider) than the area, its top (or left)
// edge goes to the area's, so that the title bar stays on the screen and the
// player can still move it.
QPoint centredPlace(QSize window, const QMargins& frame, const QRect& area);

// Centres the window, frame included, on its screen's usable area as it is
// first shown. Call before showing it.
void centreWhenShown(QWidget& window);

} // namespace desktop
