#include "screen_fit.h"

#include "start_scale.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

#ifdef QUORVANE_FREE_DESKTOP
#include "x11_asked.h"
#include "x11_desktop.h"
#endif

namespace desktop {

namespace {

// The window system Qt is to open, as the command line or the environment
// names it.
QByteArray platformAsked(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return argv[i + 1];
        }
    }
    return qgetenv("QT_QPA_PLATFORM");
}

// Scaling that the player has set in ways this choice does not follow.
bool scalingSetByPlayer() {
    for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    return false;
}

#ifdef QUORVANE_FREE_DESKTOP
// The player's own QT_SCALE_FACTOR, 1 where none is set.
double playersFactor() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// What the window manager's frame may take at most, in the screen's pixels,
// before the window exists to be told it: a title bar and thin borders, as
// large as the desktop's scale makes them.
QMargins frameAllowance(double desktopScale) {
    const auto scaled = [&](int pixels) { return int(pixels * desktopScale + 0.5); };
    return {scaled(4), scaled(32), scaled(4), scaled(4)};
}

// Hands Qt the scale chosen instead of the desktop's.
void startAt(double chosen, double desktopScale) {
    if (chosen == desktopScale) {
        return;
    }
    const double factor = playersFactor() * chosen / desktopScale;
    // A factor of 1 is no factor at all: Qt, given one, draws its text as
    // scaled, without the hinting of the desktop's own.
    if (factor == 1.0) {
        qunsetenv("QT_SCALE_FACTOR");
    } else {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    }
}

void fitOnX11(int argc, char* argv[], QSize window) {
    const char* display = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0) {
            display = argv[i + 1];
        }
    }
    int screen = 0;
    xcb_connection_t* connection = askedX11Connection(display, &screen);
    if (!connection) {
        return;
    }
    const X11Desktop x11 = askX11Desktop(connection, screen);
    // Qt's scale on X: the desktop's Xft.dpi against 96, times the player's
    // own factor.
    const bool byDpi = qgetenv("QT_ENABLE_HIGHDPI_SCALING") != QByteArrayLiteral("0");
    const double desktopScale = (byDpi && x11.xftDpi > 0 ? x11.xftDpi / 96 : 1.0) * playersFactor();
    const Monitor& monitor = x11.monitors.at(monitorInUse(x11.monitors, x11.pointer));
    startAt(
        startScale(window, frameAllowance(desktopScale), monitor.available.size(), desktopScale),
        desktopScale);
}

#endif

} // namespace

void fitScaleBeforeStart(int argc, char* argv[], QSize window) {
    if (scalingSetByPlayer()) {
        return;
    }
    const QByteArray platform = platformAsked(argc, argv);
#ifdef QUORVANE_FREE_DESKTOP
    if (platform == "xcb" || platform.startsWith("xcb:")) {
        fitOnX11(argc, argv, window);
    }
    // Not on Wayland: Qt 6.4 there, given a scale factor, leaves trails of
    // the moving cars behind and keeps its own title bar at the output's
    // scale, cut off; the window stays at the output's scale.
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    Q_UNUSED(window);
#endif
}

} // namespace desktop
