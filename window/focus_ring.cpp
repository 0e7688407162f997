#include "focus_ring.h"

#include <QApplication>
#include <QPainter>

namespace window {

namespace {

constexpr int kGap = 1;   // window pixels between the control and the ring
constexpr int kWidth = 2; // window pixels across the ring
const QColor kColour(0xFF, 0xFF, 0xFF);

} // namespace

FocusRing::FocusRing(QWidget& form) : QFocusFrame(&form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

// Around the control that has the focus while the window is active; nowhere
// while another window has it.
void FocusRing::follow(QWidget* focused) {
    QWidget* form = parentWidget();
    if (!focused || focused == form || !form->isAncestorOf(focused)) {
        hide();
        return;
    }
    const int margin = kGap + kWidth;
    setGeometry(QRect(focused->mapTo(form, QPoint(0, 0)), focused->size())
                    .adjusted(-margin, -margin, margin, margin));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(QRect(all.left(), all.top(), all.width(), kWidth), kColour);
    painter.fillRect(QRect(all.left(), all.bottom() - kWidth + 1, all.width(), kWidth), kColour);
    painter.fillRect(QRect(all.left(), all.top(), kWidth, all.height()), kColour);
    painter.fillRect(QRect(all.right() - kWidth + 1, all.top(), kWidth, all.height()), kColour);
}

} // namespace window
