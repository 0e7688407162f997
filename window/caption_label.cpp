#include "caption_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>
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
    setWordWrap(true);
    // No indent beside a frame: the status line's text starts at its top.
    setIndent(0);
    // Keep the shaped glyphs between paints: the lane numbers repaint at every
    // tick a car passes over them, and would be shaped again each time.
    layout_.setCacheEnabled(true);
}

void CaptionLabel::setCaption(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    emit captionChanged();
}

bool CaptionLabel::isPlainCaption() const {
    if (text().isEmpty()) {
        return false;
    }
    switch (textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(text());
    default:
        return false;
    }
}

// The text's rectangle as QLabel places it: inside the frame, less the margin
// on every side and the indent on the side the text is aligned to.
CaptionLabel::Setting CaptionLabel::currentSetting() const {
    // As QLabel does: the text's own direction says which side leading
    // alignment means; the widget's, the paragraph's direction.
    const Qt::LayoutDirection direction = layoutDirection();
    const Qt::Alignment align = QStyle::visualAlignment(
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment());
    const int m = margin();
    QRect area = contentsRect().adjusted(m, m, -m, -m);
    int in = indent();
    if (in < 0 && frameWidth() > 0) {
        in = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    }
    if (in > 0) {
        if (align & Qt::AlignLeft) {
            area.setLeft(area.left() + in);
        }
        if (align & Qt::AlignRight) {
            area.setRight(area.right() - in);
        }
        if (align & Qt::AlignTop) {
            area.setTop(area.top() + in);
        }
        if (align & Qt::AlignBottom) {
            area.setBottom(area.bottom() - in);
        }
    }
    return {text(), font(), area, align, wordWrap(), direction};
}

void CaptionLabel::layOut(const Setting& setting) {
    const QString& all = setting.text;
    const QRect& area = setting.area;
    // From the top only the lines that show are needed; text placed lower
    // or centred shows lines from anywhere in it.
    const bool fromTop = (setting.alignment & Qt::AlignVertical_Mask) == Qt::AlignTop ||
                         !(setting.alignment & Qt::AlignVertical_Mask);

    QTextOption option(setting.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(setting.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                        : QTextOption::NoWrap);
    option.setTextDirection(setting.direction);
    layout_.setFont(setting.font);
    layout_.setTextOption(option);

    qsizetype chunk = fromTop ? kFirstChunk : all.size();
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
            if (fromTop && y >= area.height()) {
                break;
            }
        }
        layout_.endLayout();
        linesHeight_ = y;
        laidOut_ = length;
        if (length == all.size() || visibleEnd + kLookAhead < length) {
            break;
        }
        chunk *= 4;
    }
    laidOutFor_ = setting;
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (!isPlainCaption()) {
        QLabel::paintEvent(event);
        return;
    }
    const Setting setting = currentSetting();
    if (laidOutFor_ != setting) {
        layOut(setting);
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect& area = setting.area;
    QPointF origin = area.topLeft();
    if (setting.alignment & Qt::AlignBottom) {
        origin.ry() += area.height() - linesHeight_;
    } else if (setting.alignment & Qt::AlignVCenter) {
        origin.ry() += (area.height() - linesHeight_) / 2;
    }
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.draw(&painter, origin);
}

} // namespace window
