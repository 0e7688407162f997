#include "start_scale.h"

#include <algorithm>
#include <cmath>

namespace desktop {

double startScale(QSize window, const QMargins& frame, QSize area, double desktopScale,
                  FrameScale frameScale) {
    if (desktopScale <= kReadableScale || window.isEmpty()) {
        return desktopScale;
    }
    // With the window's scale, window and frame grow together, and what
    // fits is one division; at the desktop's, the frame is taken off first.
    const bool withWindow = frameScale == FrameScale::Window;
    const auto fits = [&](int size, int frameSize, int areaSize) {
        return withWindow ? areaSize / double(size + frameSize)
                          : (areaSize - frameSize * desktopScale) / size;
    };
    const double fitting =
        std::min(fits(window.width(), frame.left() + frame.right(), area.width()),
                 fits(window.height(), frame.top() + frame.bottom(), area.height()));
    if (fitting >= desktopScale) {
        return desktopScale;
    }
    constexpr double kSteps = 8;
    return std::max(kReadableScale, std::floor(fitting * kSteps) / kSteps);
}

} // namespace desktop
