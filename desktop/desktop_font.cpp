#include "desktop_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace desktop {

void settleDesktopFont([[maybe_unused]] const QStringList& sansFamilies) {
    QFont font = QApplication::font();
#ifdef Q_OS_WIN
    if (QFontInfo(font).family() != font.family()) {
        font.setFamilies(sansFamilies);
        font.setStyleHint(QFont::SansSerif);
        QApplication::setFont(font);
    }
#else
    // Without a desktop theme Qt names no face but "Sans Serif", an alias
    // that no font bears: every lookup of the window's font would walk the
    // whole font list, and ask the system's substitutes, before drawing with
    // the face they give. The window names that face itself.
    if (QFontDatabase::styles(font.family()).isEmpty()) {
        const QString face = QFontInfo(font).family();
        if (!QFontDatabase::styles(face).isEmpty()) {
            font.setFamilies({face});
            QApplication::setFont(font);
        }
    }
#endif
}

} // namespace desktop
