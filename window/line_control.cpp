#include "line_control.h"

#include <QPainter>

namespace window {

LineControl::LineControl(QColor colour, bool dashed, QWidget* parent)
    : QWidget(parent), colour_(colour), dashed_(dashed) {
    // Not marked opaque, though a solid line covers its rectangle: an opaque
    // control is cut out of what every control below it repaints, and the
    // lane lines would cut each passing car into slivers at every tick.
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::setEnds(QPoint a, QPoint b) {
    // Lines here are horizontal or vertical; the widget is the line itself.
    setGeometry(QRect(a, b).normalized());
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!dashed_) {
        painter.fillRect(rect(), colour_);
        return;
    }
    // The platform's dash for a one-pixel pen: 4 on, 2 off.
    constexpr int kOn = 4;
    constexpr int kPeriod = 6;
    const bool horizontal = width() >= height();
    const int length = horizontal ? width() : height();
    for (int at = 0; at < length; at += kPeriod) {
        const int run = std::min(kOn, length - at);
        painter.fillRect(horizontal ? QRect(at, 0, run, 1) : QRect(0, at, 1, run), colour_);
    }
}

} // namespace window
