#include "caption_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextOption>

namespace window {

namespace {

// Start with enough text for a few lines, grow while the visible lines still
// run into the end of what was handed over.
constexpr qsizetype kFirstChunk = 512;
// Shaping and line breaking look a few characters past a break.
constexpr qsizetype kLookAhead = 16;

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keep the shaped glyphs between paints: the lane numbers repaint at every
    // tick a car passes over them, and would be shaped again each time.
    layout_.setCacheEnabled(true);
}

void CaptionLabel::setCaption(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    dirty_ = true;
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
    dirty_ = true;
    QLabel::resizeEvent(event);
}

void CaptionLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        dirty_ = true;
    }
    QLabel::changeEvent(event);
}

void CaptionLabel::layOut() {
    const QString& all = text();
    const QRect area = contentsRect();

    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout_.setFont(font());
    layout_.setTextOption(option);

    qsizetype chunk = kFirstChunk;
    for (;;) {
        qsizetype length = std::min(chunk, all.size());
        if (length < all.size() && all.at(length - 1).isHighSurrogate()) {
            ++length;
        }
        layout_.setText(all.left(length));
        layout_.beginLayout();
        qreal y = 0;
        qsizetype visibleEnd = 0;
        for (;;) {
            QTextLine line = layout_.createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
            visibleEnd = line.textStart() + line.textLength();
            if (y >= area.height()) {
                break;
            }
        }
        layout_.endLayout();
        laidOut_ = length;
        if (length == all.size() || visibleEnd + kLookAhead < length) {
            break;
        }
        chunk *= 4;
    }
    dirty_ = false;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    if (text().isEmpty()) {
        return;
    }
    if (dirty_) {
        layOut();
    }
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.draw(&painter, area.topLeft());
}

} // namespace window
