// The start-up, in its order: the command line, the window system, the
// scale, the application, the fonts, Form1, the window shown centred, the
// maximise guard.

#include "app_info.h"
#include "application.h"
#include "command_line.h"
#include "form1.h"
#include "qt_start_guard.h"
#include "screen_fit.h"
#include "startup.h"
#include "timer_types.h"
#include "unmaximiser.h"
#include "window_system.h"
#include "x11_painting.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    app::reportWriteErrorsAtExit();

    auto read = app::readCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&read)) {
        return *status;
    }
    const app::StartArguments& arguments = std::get<app::StartArguments>(read);

    // Where nothing can open, the rest of the command line is still read,
    // by an application that needs no display, before the game says so.
    std::optional<QString> noDisplay;
    desktop::WindowSystem system = desktop::answeringWindowSystem();
    if (!arguments.answersOnly) {
        auto choice = desktop::chooseWindowSystem(arguments.windowSystem, desktop::machineProbe());
        if (auto* chosen = std::get_if<desktop::WindowSystem>(&choice)) {
            system = *chosen;
        } else if (!arguments.windowSystem.platform.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(std::get<QString>(choice)));
            return 1;
        } else {
            noDisplay = std::get<QString>(choice);
        }
    }
    desktop::useWindowSystem(system);
    if (!arguments.answersOnly && !noDisplay) {
        desktop::fitScaleBeforeStart(system, window::Form1::clientSize());
    }
    qCDebug(app::startupLog, "window system '%s', display '%s', QT_SCALE_FACTOR '%s'",
            system.platform.constData(), qgetenv("DISPLAY").constData(),
            qgetenv("QT_SCALE_FACTOR").constData());

    desktop::paintX11OverTheSocket();
    std::optional<app::QtStartGuard> guard(std::in_place, system.platform);
    desktop::Application application(argc, argv);
    guard->needScreen();
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationVersion(QString::fromUtf8(window::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(window::kAppId));
    if (const std::optional<int> status = app::endsAtCommandLine()) {
        return *status;
    }
    if (noDisplay) {
        std::fprintf(stderr, "%s\n", qPrintable(*noDisplay));
        return 1;
    }

    app::settleDesktopFont();
    window::Form1 form(race::StepGenerator{}, nullptr, desktop::steadyTimerType());
    // The guard learns the window's place once it is shown there.
    app::showAtStartUp(form, [&form] { desktop::keepUnmaximised(form); });
    return QApplication::exec();
}
