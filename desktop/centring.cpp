#include "centring.h"

#include "monitor_in_use.h"
#include "usable_area.h"
#include "x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace desktop {

namespace {

// Centres the window, frame included, as soon as its frame is known: where
// the window manager tells the frame in advance, the window is shown once it
// has (or after a moment, if it does not), so that it appears in its place;
// otherwise it is shown at once and moved once its frame appears. Then it
// lets the window be.
class Centring final : public QObject, public QAbstractNativeEventFilter {
public:
    Centring(QWidget& widget, std::function<void()> shown)
        : QObject(&widget), widget_(widget), shown_(std::move(shown)), screen_(screenInUse()) {
        // The native window is made where the window belongs without a frame:
        // some managers (weston's for XWayland) take a place only from there.
        place(QMarginsF());
        widget.winId();
        window_ = widget.windowHandle();
        QCoreApplication::instance()->installNativeEventFilter(this);
        if (onX11() && x11RequestFrameExtents(*window_)) {
            // The manager answers within a few milliseconds, or not at all.
            asking_ = true;
            QTimer::singleShot(kAskMs, this, &Centring::show);
            return;
        }
        if (const std::optional<QMarginsF> known = onX11() ? std::nullopt : frame()) {
            place(*known);
        }
        show();
    }
    ~Centring() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Centring(const Centring&) = delete;
    Centring& operator=(const Centring&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
            frameMayHaveChanged();
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" && isX11FrameExtentsChange(*window_, message)) {
            // After Qt has seen the event too.
            QTimer::singleShot(0, this,
                               asking_ ? &Centring::answered : &Centring::frameMayHaveChanged);
        }
        return false;
    }

private:
    static constexpr int kAskMs = 200;
    static constexpr int kWatchMs = 10'000;

    void answered() {
        if (const std::optional<QMarginsF> now = frame(); now && *now != placedFor_) {
            place(*now);
        }
        show();
    }

    void show() {
        if (showing_) {
            return;
        }
        asking_ = false;
        showing_ = true;
        widget_.installEventFilter(this);
        widget_.show();
        if (shown_) {
            shown_();
        }
        // A frame that comes this late comes from something other than the
        // window's first showing; leave the window where the player has it.
        QTimer::singleShot(kWatchMs, this, &Centring::finish);
    }

    // The frame as far as it is known: an empty one tells nothing yet. On X
    // only the window manager's word counts; Qt's guess there goes stale.
    std::optional<QMarginsF> frame() const {
        const QMarginsF frame = onX11() ? x11FrameExtents(*window_).value_or(QMarginsF())
                                        : QMarginsF(window_->frameMargins());
        const bool known = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 &&
                           frame.right() >= 0 && frame.bottom() >= 0;
        return known ? std::optional<QMarginsF>(frame) : std::nullopt;
    }

    void place(const QMarginsF& frame) {
        placedFor_ = frame;
        if (!screen_) {
            return;
        }
        widget_.setGeometry(
            QRect(centredPlace(windowSizeAt(widget_.size(), screen_->devicePixelRatio()), frame,
                               usableArea(*screen_)),
                  widget_.size()));
    }

    void frameMayHaveChanged() {
        if (done_ || !widget_.isVisible()) {
            return;
        }
        if (const std::optional<QMarginsF> now = frame()) {
            if (*now != placedFor_) {
                place(*now);
            }
            finish();
        }
    }

    void finish() {
        if (!done_) {
            done_ = true;
            widget_.removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget& widget_;
    const std::function<void()> shown_;
    // Chosen once: the window stays on the monitor it was first placed on
    // however the pointer moves until its frame is known.
    const QPointer<QScreen> screen_;
    QWindow* window_ = nullptr;
    QMarginsF placedFor_;
    bool asking_ = false;
    bool showing_ = false;
    bool done_ = false;
};

} // namespace

QSizeF windowSizeAt(QSize window, qreal ratio) {
    if (ratio <= 0) {
        return QSizeF(window);
    }
    return QSizeF(std::round(window.width() * ratio) / ratio,
                  std::round(window.height() * ratio) / ratio);
}

QPoint centredPlace(QSizeF window, const QMarginsF& frame, const QRect& area) {
    // Half a pixel goes to the top-left, as halving a whole leftover does.
    const auto nearest = [](qreal at) { return int(std::ceil(at - 0.5)); };
    const auto start = [](qreal size, int areaStart, int areaSize) {
        return size <= areaSize ? areaStart + (areaSize - size) / 2 : qreal(areaStart);
    };
    const qreal wholeWidth = window.width() + frame.left() + frame.right();
    const qreal wholeHeight = window.height() + frame.top() + frame.bottom();
    // The place is given as the client area's, which every manager tried
    // honours alike; the frame's own corner some take and some do not.
    return QPoint(nearest(start(wholeWidth, area.x(), area.width()) + frame.left()),
                  nearest(start(wholeHeight, area.y(), area.height()) + frame.top()));
}

void showCentred(QWidget& window, std::function<void()> shown) {
    // A Wayland compositor places windows itself and takes no place from them.
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
        new Centring(window, std::move(shown));
        return;
    }
    window.show();
    if (shown) {
        shown();
    }
}

} // namespace desktop
