#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));

    window::Form1 form;
    window::showAtStartUp(form);
    return QApplication::exec();
}
