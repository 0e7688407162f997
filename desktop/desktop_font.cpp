#include "desktop_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace desktop {

void settleDesktopFont([[maybe_unused]] const QStringList& sansFamilies) {
#ifdef Q_OS_WIN
    QFont font = QApplication::font();
    if (QFontInfo(font).family() != font.family()) {
        font.setFamilies(sansFamilies);
        font.setStyleHint(QFont::SansSerif);
        QApplication::setFont(font);
    }
#endif
}

} // namespace desktop
