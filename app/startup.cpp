#include "startup.h"

#include "centring.h"
#include "desktop_font.h"
#include "fixed_frame.h"
#include "fonts.h"
#include "form1.h"
#include "repaint_once_shown.h"

namespace app {

Q_LOGGING_CATEGORY(startupLog, "quorvane.startup", QtWarningMsg)

void settleDesktopFont() {
    window::carryMissingFaces();
    desktop::settleDesktopFont(window::familiesFor(window::Face::Sans));
}

void showAtStartUp(window::Form1& form, const std::function<void()>& shown) {
    desktop::useFixedFrame(form);
    desktop::showCentred(form, [&form, shown] {
        form.activateWindow();
        form.firstInFocusOrder()->setFocus(Qt::OtherFocusReason);
        if (shown) {
            shown();
        }
    });
    desktop::repaintOnceShown(form);
}

} // namespace app
