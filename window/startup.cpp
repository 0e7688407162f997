#include "startup.h"

#include "form1.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>

namespace window {

void showAtStartUp(Form1& form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                             screen->availableGeometry()));
    }
    form.show();
    form.activateWindow();
    form.findChild<QWidget*>(QStringLiteral("text1"))->setFocus(Qt::OtherFocusReason);
}

} // namespace window
