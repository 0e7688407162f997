#include "form1.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));

    window::Form1 form;
    form.setWindowIcon(QIcon(QStringLiteral(":/assets/quorvane.ico")));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                             screen->availableGeometry()));
    }
    form.show();
    form.findChild<QWidget*>(QStringLiteral("text1"))->setFocus();
    return QApplication::exec();
}
