#pragma once

class QWidget;

namespace desktop {

// Gives the window a frame that cannot size it, before it is first shown.
// On Windows, Qt frames every top-level window with the sizing border
// (WS_THICKFRAME) even at a fixed size: the edges can be dragged and the
// system menu offers Size. The fixed dialog frame has neither. Elsewhere the
// window manager reads the fixed size itself, and nothing changes.
void useFixedFrame(QWidget& window);

} // namespace desktop
