#include "name_box.h"

#include "outside_text.h"

#include <QMimeData>
#include <QMouseEvent>
#include <limits>

namespace window {

namespace {

// The line editing takes only drops that name plain text as their format. One
// whose text comes in another form (a list of files, UTF-8 text alone) is
// handed on as that text, as a paste of it would be; one with no text at all
// is refused.
template <typename DragEvent, typename Handler> void asPlainText(DragEvent* event, Handler base) {
    const QMimeData* data = event->mimeData();
    if (data && data->hasFormat(QStringLiteral("text/plain"))) {
        base(event);
        return;
    }
    const QString text = outsideText(data);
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
