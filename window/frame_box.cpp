#include "frame_box.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace window {

namespace {

constexpr int kCaptionLeft = 8; // where the caption interrupts the top edge
constexpr int kCaptionGap = 2;  // clear space either side of the caption

} // namespace

FrameBox::FrameBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void FrameBox::paintEvent(QPaintEvent* event) {
    const QFontMetrics metrics(font());
    // Only the edge and the caption are drawn. A repaint wholly inside them,
    // the text cursor of a name box blinking, has nothing to draw here.
    if (rect().adjusted(3, metrics.height() + 1, -3, -3).contains(event->rect())) {
        return;
    }
    QPainter painter(this);

    // The etched edge runs through the middle of the caption line, in shades
    // of the system's window colour as on any frame.
    const QRect edge = rect().adjusted(0, metrics.height() / 2, -1, -1);
    qDrawShadeRect(&painter, edge, QGuiApplication::palette(), true, 1);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const int width = metrics.horizontalAdvance(caption);
    const QRect text(kCaptionLeft + kCaptionGap, 0, width, metrics.height());
    painter.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0),
                     palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

} // namespace window
