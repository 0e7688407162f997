#pragma once

// What an X window manager does to a top-level window's frame. The frame
// first: the one it puts around the window, as it
// states it in _NET_FRAME_EXTENTS. Qt reads that property only when the
// window itself moves or changes size, so a frame that the manager adds or
// changes later, as kwin does with its decoration, goes unseen by Qt.
// Elsewhere than on X, nothing is known here.

#include <QMargins>
#include <QSize>
#include <optional>

class QWindow;

namespace desktop {

// Whether the application runs on an X display.
bool onX11();

// The window's frame extents as the manager last stated them, in the
// window's own (device-independent) pixels: fractions of one where the
// window is scaled, so that the whole frame can be centred to the device
// pixel rather than to the window's coarser grid.
std::optional<QMarginsF> x11FrameExtents(const QWindow& window);

// Asks the manager, before the window is mapped, for the frame it will get.
// Its answer comes as a change of the frame extents (see below); only a
// manager that says it answers is asked. Returns whether it was asked.
bool x11RequestFrameExtents(const QWindow& window);

// Whether a native event says that the window's frame extents changed.
bool isX11FrameExtentsChange(const QWindow& window, const void* message);

// Asks the manager to take the window out of the maximised state, also where
// it maximised it without saying so (weston's, for XWayland), which Qt, not
// knowing the window maximised, would not ask.
void x11AskUnmaximised(const QWindow& window);

// Puts the window back at `size` (its own pixels) where the X server holds it
// at another. Qt, between a size it asked for and a manager's answers, can
// come to believe the window at its size while the server has it grown; it
// then sees nothing to ask for. Returns whether the server's size differed.
bool x11KeepSize(const QWindow& window, QSize size);

} // namespace desktop
