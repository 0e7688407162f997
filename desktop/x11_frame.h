#pragma once

// What an X window manager does to a top-level window's frame. The frame
// first: the one it puts around the window, as it
// states it in _NET_FRAME_EXTENTS. Qt reads that property only when the
// window itself moves or changes size, so a frame that the manager adds or
// changes later, as kwin does with its decoration, goes unseen by Qt.
// Elsewhere than on X, nothing is known here.

#include <QMargins>
#include <optional>

class QWindow;

namespace desktop {

// Whether the application runs on an X display.
bool onX11();

// The window's frame extents as the manager last stated them, in the
// window's own (device-independent) pixels.
std::optional<QMargins> x11FrameExtents(const QWindow& window);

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

} // namespace desktop
