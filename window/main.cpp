#include "app_info.h"
#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QString::fromUtf8(window::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(window::kAppId));

    window::Form1 form;
    window::showAtStartUp(form);
    return QApplication::exec();
}
