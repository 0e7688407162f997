#include "repaint_once_shown.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

// Long enough for a closing window's animation, even on a busy desktop.
constexpr std::chrono::milliseconds kSettledAfter{1000};

// Waits on the native window for its first exposure, then repaints the
// widget once and goes.
class RepaintOnceExposed final : public QObject {
public:
    RepaintOnceExposed(QWidget& widget, std::chrono::milliseconds after)
        : QObject(&widget), widget_(widget), after_(after) {
        widget.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Gone with the widget, and the timer with it.
            QTimer::singleShot(after_, this, [this] {
                widget_.update();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget& widget_;
    const std::chrono::milliseconds after_;
};

} // namespace

void repaintOnceExposed(QWidget& window, std::chrono::milliseconds after) {
    window.winId(); // the native window, whose exposure is watched
    new RepaintOnceExposed(window, after);
}

bool repaintsOnceShownOn(QStringView platform) {
    return platform == u"xcb";
}

void repaintOnceShown(QWidget& window) {
    if (repaintsOnceShownOn(QGuiApplication::platformName())) {
        repaintOnceExposed(window, kSettledAfter);
    }
}

} // namespace desktop
