#include "focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>

namespace window {

namespace {

constexpr int kGap = 1;   // window pixels between the control and the ring
constexpr int kWidth = 2; // window pixels across the ring
const QColor kColour(0xFF, 0xFF, 0xFF);

// What QFocusFrame asks its style: the ring's margin round the control, a
// place above every control of the window rather than in the control's own
// parent under it, and no mask over the ring.
class RingStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) {
            return kGap + kWidth;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) {
            return 1;
        }
        if (hint == SH_FocusFrame_Mask) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

FocusRing::FocusRing(QWidget& form) : QFocusFrame(&form) {
    // The window keeps the style: it deletes its children in order, this ring
    // first, which still reads its style while it goes.
    auto* style = new RingStyle;
    style->setParent(&form);
    setStyle(style);
    hide();
    // Around the control that has the focus while the window is active;
    // nowhere while another window has it. The frame follows the control.
    connect(qApp, &QApplication::focusChanged, this, [this, &form](QWidget*, QWidget* now) {
        setWidget(now && now != &form && form.isAncestorOf(now) ? now : nullptr);
    });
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
