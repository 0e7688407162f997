#pragma once

// One whole repaint of a window a moment after it first shows, where an X
// compositing manager can lose its first one.
//
// mutter, compositing an X desktop, leaves a window's first paint off the
// screen when the window maps where another one of its size is just
// closing (the game started again at once): the closing window still
// covers the new one while the compositor takes in its first picture, and
// only what the window paints later reaches the screen. The waiting game
// paints nothing more but its text cursor, so the player would see a black
// window with a blinking cursor. One more whole paint, once the closing
// window is gone, shows it whole; it costs one paint.

#include <QStringView>
#include <chrono>

class QWidget;

namespace desktop {

// Whether a window on Qt's platform plugin `platform` ("xcb", "wayland",
// "offscreen"...) needs that repaint: on X alone, where the compositing
// managers keep a picture this way.
bool repaintsOnceShownOn(QStringView platform);

// Where the application's platform needs it: repaints the window whole a
// second after it is first exposed. Elsewhere nothing.
void repaintOnceShown(QWidget& window);

// Repaints the window whole `after` its first exposure, on any platform.
void repaintOnceExposed(QWidget& window, std::chrono::milliseconds after);

} // namespace desktop
