#include "unmaximiser.h"

#include "maximise_guard.h"
#include "x11_frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace desktop {

namespace {

// What the guard sees and asks, for a look at a new window manager:
// QT_LOGGING_RULES=quorvane.maximise.debug=true
Q_LOGGING_CATEGORY(maximiseLog, "quorvane.maximise", QtWarningMsg)

const char* nameOf(MaximiseGuard::Ask ask) {
    switch (ask) {
    case MaximiseGuard::Ask::Restore:
        return "restore";
    case MaximiseGuard::Ask::Place:
        return "place";
    case MaximiseGuard::Ask::Unfix:
        return "unfix";
    case MaximiseGuard::Ask::Fix:
        return "fix";
    }
    return "";
}

// A window of fixed size has no maximised state, yet some title bars offer
// one (Qt's own on Wayland), and some managers maximise it regardless (weston's
// for X windows on a double click, fluxbox): the guard's answers, carried out
// on the window once the event that asked for them is over.
class Unmaximiser final : public QObject {
public:
    Unmaximiser(QWidget& window, bool lendsSize)
        : QObject(&window), window_(window), fixed_(window.minimumSize()),
          guard_(QRect(window.geometry().topLeft(), fixed_), lendsSize) {
        clock_.start();
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            carryOut(guard_.expire(clock_.elapsed()));
            if (guard_.state() == MaximiseGuard::State::Normal) {
                settled();
            }
        });
        connect(window.windowHandle(), &QWindow::windowStateChanged, this,
                [this] { report("state"); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            report(event->type() == QEvent::Move ? "move" : "resize");
        }
        return false;
    }

private:
    void report(const char* what) {
        const QRect geometry = window_.geometry();
        const bool maximised = window_.windowHandle()->windowStates() & Qt::WindowMaximized;
        const qint64 now = clock_.elapsed();
        qCDebug(maximiseLog) << now << what << geometry << (maximised ? "maximised" : "");
        carryOut(guard_.seen(geometry, maximised, now));
    }

    void carryOut(const MaximiseGuard::Requests& requests) {
        for (const MaximiseGuard::Request& request : requests) {
            qCDebug(maximiseLog) << clock_.elapsed() << "ask" << nameOf(request.ask)
                                 << request.geometry;
            QTimer::singleShot(0, this, [this, request] { perform(request); });
        }
        if (const std::optional<qint64> due = guard_.deadline()) {
            deadline_.start(static_cast<int>(std::max<qint64>(0, *due - clock_.elapsed())));
        } else {
            deadline_.stop();
        }
    }

    // A maximise dealt with: the window is at its own size on the server
    // too, not only in what Qt believes (a busy machine under fluxbox left it
    // grown once Qt had stopped hearing of it).
    void settled() {
        if (x11KeepSize(*window_.windowHandle(), fixed_)) {
            qCDebug(maximiseLog) << clock_.elapsed() << "size put back on the X server";
        }
    }

    void perform(const MaximiseGuard::Request& request) {
        switch (request.ask) {
        case MaximiseGuard::Ask::Restore:
            // Qt asks only for a state it knows the window to be in.
            if (window_.windowHandle()->windowStates() & Qt::WindowMaximized) {
                window_.windowHandle()->setWindowStates(Qt::WindowNoState);
            } else {
                x11AskUnmaximised(*window_.windowHandle());
            }
            break;
        case MaximiseGuard::Ask::Place:
            window_.setGeometry(request.geometry);
            break;
        case MaximiseGuard::Ask::Unfix:
            window_.setMinimumSize(0, 0);
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            break;
        case MaximiseGuard::Ask::Fix:
            window_.setFixedSize(fixed_);
            break;
        }
    }

    QWidget& window_;
    const QSize fixed_;
    MaximiseGuard guard_;
    QElapsedTimer clock_;
    QTimer deadline_;
};

} // namespace

void keepUnmaximised(QWidget& window) {
    if (window.windowHandle()) {
        new Unmaximiser(window, QGuiApplication::platformName() == QStringLiteral("wayland"));
    }
}

} // namespace desktop
