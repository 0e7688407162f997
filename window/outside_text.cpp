/*
 * Turns null data into empty text, so callers need only test isEmpty().
 */
#include "outside_text.h"

#include <QMimeData>

namespace window {

QString outsideText(const QMimeData* data) {
    return data ? data->text() : QString();
}

} // namespace window
