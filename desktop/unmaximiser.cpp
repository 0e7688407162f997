#include "unmaximiser.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

// A window of fixed size has no maximised state, yet some title bars offer
// one: Qt's own on Wayland, and weston's window manager for X windows on a
// double click. The window asks at once to be restored. On Wayland it first
// takes the maximised size for as long as the compositor insists, since a
// compositor that holds a maximised window to the size it gave ends the
// connection when the window keeps its own; it keeps its fixed size again
// once it is back.
class Unmaximiser final : public QObject {
public:
    Unmaximiser(QWidget& window, bool yieldsSize)
        : QObject(&window), window_(window), fixed_(window.minimumSize()), yieldsSize_(yieldsSize) {
        connect(window.windowHandle(), &QWindow::windowStateChanged, this,
                &Unmaximiser::stateChanged);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == &window_ && moved && !yieldsSize_) {
            keepPlace();
        }
        if (watched == &window_ && event->type() == QEvent::Resize && yielding_) {
            if (window_.size() != fixed_) {
                // The maximised size has come; once it is acknowledged, ask
                // to be restored.
                askRestored();
            } else if (!(window_.windowHandle()->windowStates() & Qt::WindowMaximized)) {
                yielding_ = false;
                window_.setFixedSize(fixed_);
            }
        }
        return false;
    }

private:
    // A window manager that maximises without saying so: back to the
    // window's own size and to where it stood before, not left in the corner
    // the maximised window took. Its steps on the way (a manager may grow one
    // way, then the other, and keep the corner while it shrinks the window)
    // are not where the window stands; the place is asked for again a few
    // times. One that keeps a window within a small screen is left to do so.
    void keepPlace() {
        const QRect now = window_.geometry();
        if (now.width() > fixed_.width() || now.height() > fixed_.height()) {
            if (!placed_) {
                place_ = now.topLeft();
                placed_ = true;
            }
            startRestoring();
            askPlace();
        } else if (restoring_) {
            if (now == QRect(place_, fixed_) || asked_ >= kPlaceAsks) {
                restoring_ = false;
            } else if (now.size() == fixed_) {
                askPlace();
            }
        } else if (now.size() == fixed_ && now.topLeft() != place_) {
            // Wherever the centring or the player put it. The place held
            // before a quick run of moves is kept for a manager's maximise.
            if (!placed_) {
                before_ = now.topLeft();
            } else if (!sinceMoved_.isValid() || sinceMoved_.elapsed() >= kSameStepMs) {
                before_ = place_;
            }
            place_ = now.topLeft();
            placed_ = true;
            sinceMoved_.start();
        }
    }

    // Said to be maximised: a window manager that holds a fixed-size window
    // to its size moves it into the corner instead, and leaves it there once
    // the state is gone. Its move comes with the state, at once; the place
    // from before it counts.
    void holdPlace() {
        startRestoring();
        if (restoring_) {
            askPlace();
        }
    }

    void startRestoring() {
        if (restoring_) {
            return;
        }
        if (sinceMoved_.isValid() && sinceMoved_.elapsed() < kSameStepMs) {
            place_ = before_;
        }
        restoring_ = placed_;
        asked_ = 0;
    }

    void askPlace() {
        ++asked_;
        QTimer::singleShot(0, this, [this] { window_.setGeometry(QRect(place_, fixed_)); });
    }

    void stateChanged(Qt::WindowState state) {
        if (state != Qt::WindowMaximized && restoring_) {
            // A maximised window is not moved; once it is restored, it can
            // be. The manager may be taking its maximise back one way at a
            // time (and its border with it): asked again once it is done.
            askPlace();
            QTimer::singleShot(kSameStepMs, this, [this] {
                if (window_.geometry() != QRect(place_, fixed_)) {
                    window_.setGeometry(QRect(place_, fixed_));
                }
            });
        }
        if (state != Qt::WindowMaximized || yielding_) {
            return;
        }
        if (yieldsSize_) {
            yielding_ = true;
            window_.setMinimumSize(0, 0);
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            askRestored();
            holdPlace();
        }
    }

    void askRestored() {
        QTimer::singleShot(0, this,
                           [this] { window_.windowHandle()->setWindowStates(Qt::WindowNoState); });
    }

    QWidget& window_;
    const QSize fixed_;
    const bool yieldsSize_;
    bool yielding_ = false;
    static constexpr int kPlaceAsks = 8;
    static constexpr qint64 kSameStepMs = 250;
    QPoint place_;
    QPoint before_;
    QElapsedTimer sinceMoved_;
    bool placed_ = false;
    bool restoring_ = false;
    int asked_ = 0;
};

} // namespace

void keepUnmaximised(QWidget& window) {
    if (window.windowHandle()) {
        new Unmaximiser(window, QGuiApplication::platformName() == QStringLiteral("wayland"));
    }
}

} // namespace desktop
