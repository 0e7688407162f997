#pragma once

class QWidget;

namespace desktop {

// Keeps the shown window out of the maximised state, where the title bar that
// offers it is Qt's own, and in its place where a window manager maximises it
// without saying so.
void keepUnmaximised(QWidget& window);

} // namespace desktop
