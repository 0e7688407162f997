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

// The same text for a one-line box, which shows a line break as a space: the
// text holds that space, so that what the box shows is what it holds and what
// is read from it. Each line break becomes one space: LF, CR, CR LF taken as
// one, vertical tab, form feed, next line, line and paragraph separators.
QString onOneLine(QString text);

} // namespace window
