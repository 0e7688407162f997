#include "startup.h"

#include "form1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace window {

namespace {

QRect centred(QSize size, const QScreen& screen) {
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen.availableGeometry());
}

// The window manager's frame is known only once the window is on the screen:
// at the first paint, centre the whole window, frame and title bar included.
class FrameCentring final : public QObject {
public:
    explicit FrameCentring(Form1& form) : QObject(&form), form_(form) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::Paint) {
            form_.removeEventFilter(this);
            const QRect frame = form_.frameGeometry();
            const QScreen* screen = form_.screen();
            if (screen && frame.size() != form_.size()) {
                const QPoint target = centred(frame.size(), *screen).topLeft();
                if (target != frame.topLeft()) {
                    form_.move(target);
                }
            }
            deleteLater();
        }
        return false;
    }

private:
    Form1& form_;
};

} // namespace

void showAtStartUp(Form1& form) {
    // A Wayland compositor places windows itself and takes no place from them.
    const bool centre = QGuiApplication::platformName() != QStringLiteral("wayland");
    if (const QScreen* screen = QGuiApplication::primaryScreen(); centre && screen) {
        form.setGeometry(centred(form.size(), *screen));
    }
    if (centre) {
        new FrameCentring(form);
    }
    form.show();
    form.activateWindow();
    form.firstInFocusOrder()->setFocus(Qt::OtherFocusReason);
}

} // namespace window
