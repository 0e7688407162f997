// The game's window put into one state and left there, for measuring what it
// costs to keep that state on the screen:
//   waiting        as the game opens, before Start
//   racing         Start clicked once the window shows, and Reset and Start
//                  again whenever a car nears the line: a race that never ends
//   racing-hidden  the same, the window hidden once it has shown: what the
//                  race costs without painting
//   shared-finish  every car one twip short, then Start: the first race tick
//                  takes all four past the line together, and the result stands
//   controls       the same window with both timers stopped: the yardstick
//   button-focused waiting, with Start Drag holding the focus, as it does
//                  after every click on it (waiting has a name box focused)
//
// usage: quorvane_game_state STATE

#include "form1.h"
#include "startup.h"
#include "x11_painting.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    const char* state = argc == 2 ? argv[1] : "";
    const bool hidden = std::strcmp(state, "racing-hidden") == 0;
    const bool known = std::strcmp(state, "waiting") == 0 || std::strcmp(state, "racing") == 0 ||
                       hidden || std::strcmp(state, "shared-finish") == 0 ||
                       std::strcmp(state, "controls") == 0 ||
                       std::strcmp(state, "button-focused") == 0;
    if (!known) {
        std::fprintf(stderr,
                     "usage: quorvane_game_state "
                     "waiting|racing|racing-hidden|shared-finish|controls|button-focused\n");
        return 2;
    }
    desktop::paintX11OverTheSocket();
    QApplication app(argc, argv);
    app::settleDesktopFont();
    window::Form1 form;
    app::showAtStartUp(form);
    if (std::strcmp(state, "controls") == 0) {
        form.timer1()->stop();
        form.timer2()->stop();
    } else if (std::strcmp(state, "racing") == 0 || hidden) {
        form.command1Click();
        QObject::connect(form.timer1(), &QTimer::timeout, &form, [&form] {
            for (int lane = 1; lane <= 4; ++lane) {
                if (form.carTop(lane) >= 7000.f) {
                    form.command2Click();
                    form.command1Click();
                    return;
                }
            }
        });
        if (hidden) {
            // Once the measuring side has seen it mapped; hidden, nothing paints.
            QTimer::singleShot(1000, &form, &QWidget::hide);
        }
    } else if (std::strcmp(state, "button-focused") == 0) {
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus(Qt::MouseFocusReason);
    } else if (std::strcmp(state, "shared-finish") == 0) {
        for (int lane = 1; lane <= 4; ++lane) {
            form.setCarTop(lane, 7559.f);
        }
        form.command1Click();
    }
    return QApplication::exec();
}
