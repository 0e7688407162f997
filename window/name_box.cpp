#include "name_box.h"

#include <QMouseEvent>
#include <limits>

namespace window {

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

} // namespace window
