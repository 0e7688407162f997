#pragma once

// The frame that an X window manager puts around a top-level window, as it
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

// Asks the manager, before the window is mapped, for the frame it will get,
// and waits a moment for the answer. Without events running: none of the
// window's own events is delivered meanwhile.
std::optional<QMargins> x11ExpectedFrameExtents(const QWindow& window);

// Whether a native event says that the window's frame extents changed.
bool isX11FrameExtentsChange(const QWindow& window, const void* message);

} // namespace desktop
