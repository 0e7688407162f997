/*
 * Chooses the window system, sets up the application, then shows the window and runs the event
 * loop.
 */
#include "app_info.h"
#include "form1.h"
#include "platform.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    // Must precede QApplication, which reads QT_QPA_PLATFORM while it is constructed.
    if (!window::chooseWindowSystem(argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QString::fromUtf8(window::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(window::kAppId));

    window::settleDesktopFont();
    window::Form1 form;
    window::showAtStartUp(form);
    // Needs the native window handle, which exists once the form is shown.
    window::keepUnmaximised(form);
    return QApplication::exec();
}
