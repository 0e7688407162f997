// The game's window put into one state and left there, for measuring what it
// costs to keep that state on the screen:
//   waiting        as the game opens, before Start
//   racing         Start clicked once the window shows
//   shared-finish  every car one twip short, then Start: the first race tick
//                  takes all four past the line together, and the result stands
//   controls       the same window with both timers stopped: the yardstick
//
// usage: quorvane_game_state STATE

#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    const char* state = argc == 2 ? argv[1] : "";
    const bool known = std::strcmp(state, "waiting") == 0 || std::strcmp(state, "racing") == 0 ||
                       std::strcmp(state, "shared-finish") == 0 ||
                       std::strcmp(state, "controls") == 0;
    if (!known) {
        std::fprintf(stderr, "usage: quorvane_game_state waiting|racing|shared-finish|controls\n");
        return 2;
    }
    QApplication app(argc, argv);
    app::settleDesktopFont();
    window::Form1 form;
    app::showAtStartUp(form);
    if (std::strcmp(state, "controls") == 0) {
        form.timer1()->stop();
        form.timer2()->stop();
    } else if (std::strcmp(state, "racing") == 0) {
        form.command1Click();
    } else if (std::strcmp(state, "shared-finish") == 0) {
        for (int lane = 1; lane <= 4; ++lane) {
            form.setCarTop(lane, 7559.f);
        }
        form.command1Click();
    }
    return QApplication::exec();
}
