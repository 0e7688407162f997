#include "fixed_frame.h"

#include <QGuiApplication>
#include <QWidget>

namespace desktop {

void useFixedFrame(QWidget& window) {
    // The platform plugin, not the build: the Windows build also runs its
    // tests on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace desktop
