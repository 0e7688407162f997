#include "name_box.h"

#include "outside_text.h"

#include <QMimeData>
#include <QMouseEvent>
#include <limits>

namespace window {

namespace {

// The line editing takes only drops that name plain text as their format. One
// whose text comes in another form (a list of files, UTF-8 text alone) is
// handed on as that text, as a paste of it would be, and so is text that
// does not stand on one line; one with no text at all is refused.
template <typename DragEvent, typename Handler> void asPlainText(DragEvent* event, Handler base) {
    const QMimeData* data = event->mimeData();
    const QString text = onOneLine(outsideText(data));
    if (data && data->hasFormat(QStringLiteral("text/plain")) && text == data->text()) {
        base(event);
        return;
    }
    if (text.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData plain;
    plain.setText(text);
    DragEvent copy(event->position().toPoint(), event->possibleActions(), &plain, event->buttons(),
                   event->modifiers());
    base(&copy);
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

} // namespace

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
    // A name may be as long as the player likes.
    setMaxLength(std::numeric_limits<int>::max());
    // Whatever brought a line break in (a paste by key, middle click or the
    // context menu; an input method), the box holds its text on one line.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString line = onOneLine(text);
        if (line != text) {
            const int caret = int(onOneLine(text.left(cursorPosition())).size());
            setText(line);
            setCursorPosition(caret);
        }
    });
}

void NameBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void NameBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

void NameBox::dragEnterEvent(QDragEnterEvent* event) {
    asPlainText(event, [this](QDragEnterEvent* e) { QLineEdit::dragEnterEvent(e); });
}

void NameBox::dragMoveEvent(QDragMoveEvent* event) {
    asPlainText(event, [this](QDragMoveEvent* e) { QLineEdit::dragMoveEvent(e); });
}

void NameBox::dropEvent(QDropEvent* event) {
    asPlainText(event, [this](QDropEvent* e) { QLineEdit::dropEvent(e); });
}

} // namespace window
