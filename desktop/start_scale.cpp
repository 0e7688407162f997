#include "start_scale.h"

#include <algorithm>
#include <cmath>

namespace desktop {

double startScale(QSize window, const QMargins& frame, QSize area, double desktopScale) {
    if (desktopScale <= kReadableScale || window.isEmpty()) {
        return desktopScale;
    }
    // Window and frame grow together, so what fits is one division.
    const auto fits = [](int size, int frameSize, int areaSize) {
        return areaSize / double(size + frameSize);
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
