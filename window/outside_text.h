#pragma once

// What an editable control takes in from outside (a paste, a middle-click
// paste of the selection, a drop): the plain text the data carries, and
// nothing else. A list of files or addresses counts as its text, as in every
// text box of the toolkit; an image, rich text without a plain form, or a
// clipboard with nothing on it brings nothing.

#include <QString>

class QMimeData;

namespace window {

QString outsideText(const QMimeData* data);

} // namespace window
