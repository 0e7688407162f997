#include "app_info.h"
#include "command_line.h"
#include "form1.h"
#include "platform.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = window::endsAtCommandLine(argc, argv)) {
        return *status;
    }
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
    window::keepUnmaximised(form);
    return QApplication::exec();
}
