#pragma once

// The scale the window starts at. The desktop's own where the whole window,
// frame included, fits the usable part of the monitor; where it does not,
// the largest that fits, in steps of an eighth, whatever the desktop's
// scale, and never below the window's own size (scale 1): below it Qt
// leaves parts of this window undrawn and its text falls under ten pixels.
// Where even that does not fit, the window keeps scale 1 and its title bar
// goes to the top of the usable area.

#include <QMargins>
#include <QSize>

namespace desktop {

inline constexpr double kReadableScale = 1.0;

// At which scale the window manager draws its frame: X's managers draw it
// as they draw it for every window, and what may be allowed for it grows
// with the window's scale; Windows draws it at the monitor's DPI, whatever
// the window's.
enum class FrameScale { Window, Desktop };

// `window`: the window's size at scale 1; `frame`: what the window
// manager's frame may take around it at scale 1; `area`: the usable part of
// the monitor; all in the screen's pixels.
double startScale(QSize window, const QMargins& frame, QSize area, double desktopScale,
                  FrameScale frameScale = FrameScale::Window);

} // namespace desktop
