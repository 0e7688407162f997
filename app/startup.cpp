#include "startup.h"

#include "centring.h"
#include "desktop_font.h"
#include "fixed_frame.h"
#include "fonts.h"
#include "form1.h"

namespace app {

void settleDesktopFont() {
    window::carryMissingFaces();
    desktop::settleDesktopFont(window::familiesFor(window::Face::Sans));
}

void showAtStartUp(window::Form1& form) {
    desktop::useFixedFrame(form);
    desktop::centreWhenShown(form);
    form.show();
    form.activateWindow();
    form.firstInFocusOrder()->setFocus(Qt::OtherFocusReason);
}

} // namespace app
