#include "outside_text.h"

#include <QMimeData>

namespace window {

QString outsideText(const QMimeData* data) {
    return data ? data->text() : QString();
}

QString onOneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if ((code >= u'\n' && code <= u'\r') || code == 0x85 || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

} // namespace window
