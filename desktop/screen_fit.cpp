#include "screen_fit.h"

#include "start_scale.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
// GetDpiForMonitor: Windows 8.1 on.
#ifndef NTDDI_VERSION
#define NTDDI_VERSION 0x0A000000
#endif
#include <windows.h>

#include <shellscalingapi.h>
#endif

#ifdef QUORVANE_FREE_DESKTOP
#include "x11_desktop.h"
#endif

namespace desktop {

namespace {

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

#if defined(QUORVANE_FREE_DESKTOP) || defined(Q_OS_WIN)
// The player's own QT_SCALE_FACTOR, 1 where none is set.
double playersFactor() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// What the window manager's frame may take at most at scale 1, before the
// window exists to be told it: a title bar and thin borders.
constexpr QMargins kFrameAllowance(4, 32, 4, 4);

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
#endif

#ifdef QUORVANE_FREE_DESKTOP
void fitOnX11(const QByteArray& display, QSize window) {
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
    const double chosen =
        startScale(window, kFrameAllowance, monitor.available.size(), desktopScale);
    if (chosen == 1.0 && desktopScale != 1.0) {
        // The window's own size: drawn as on a desktop at 96 dpi, text
        // hinted, rather than scaled down from the desktop's DPI.
        qunsetenv("QT_SCALE_FACTOR");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", "96");
        return;
    }
    startAt(chosen, desktopScale);
}
#endif

#ifdef Q_OS_WIN
// Qt's scale on Windows: the monitor's DPI against 96, times the player's own
// factor. The program says in its manifest that it is aware of each
// monitor's DPI, so Windows tells them as they are, before Qt starts too.
void fitOnWindows(QSize window) {
    POINT pointer{};
    const HMONITOR monitor =
        MonitorFromPoint(GetCursorPos(&pointer) ? pointer : POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (!GetMonitorInfoW(monitor, &info) ||
        GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK) {
        return;
    }
    const double desktopScale = dpiY / 96.0 * playersFactor();
    const QSize area(int(info.rcWork.right - info.rcWork.left),
                     int(info.rcWork.bottom - info.rcWork.top));
    startAt(startScale(window, kFrameAllowance, area, desktopScale, FrameScale::Desktop),
            desktopScale);
}
#endif

} // namespace

void fitScaleBeforeStart(const WindowSystem& chosen, QSize window) {
    if (scalingSetByPlayer()) {
        return;
    }
#ifdef QUORVANE_FREE_DESKTOP
    if (chosen.isX11()) {
        fitOnX11(chosen.display, window);
    }
    // Not on Wayland: Qt 6.4 there, given a scale factor, leaves trails of
    // the moving cars behind and keeps its own title bar at the output's
    // scale, cut off; the window stays at the output's scale.
#elif defined(Q_OS_WIN)
    if (chosen.platform.isEmpty() || chosen.platform == "windows" ||
        chosen.platform.startsWith("windows:")) {
        fitOnWindows(window);
    }
#else
    Q_UNUSED(chosen);
    Q_UNUSED(window);
#endif
}

} // namespace desktop
