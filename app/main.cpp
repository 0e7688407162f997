#include "app_info.h"
#include "command_line.h"
#include "control_table.h"
#include "form1.h"
#include "screen_fit.h"
#include "startup.h"
#include "unmaximiser.h"
#include "window_system.h"
#include "x11_painting.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = window::endsAtCommandLine(argc, argv)) {
        return *status;
    }
    if (!desktop::chooseWindowSystem(argc, argv)) {
        return 1;
    }
    desktop::fitScaleBeforeStart(
        argc, argv, QSize(window::kClientWidth, window::kClientHeight) / window::kTwipsPerPixel);
    desktop::paintX11OverTheSocket();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QString::fromUtf8(window::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(window::kAppId));

    app::settleDesktopFont();
    window::Form1 form;
    // The guard learns the window's place once it is shown there.
    app::showAtStartUp(form, [&form] { desktop::keepUnmaximised(form); });
    return QApplication::exec();
}
