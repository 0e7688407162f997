#include "window_system.h"

#include <QList>
#include <QtGlobal>

#ifdef QUORVANE_FREE_DESKTOP
#include "qt_plugins.h"
#include "wayland_desktop.h"
#include "x11_desktop.h"
#endif

namespace desktop {

namespace {

QByteArray keyOf(const QByteArray& platform) {
    const qsizetype colon = platform.indexOf(':');
    return colon < 0 ? platform : platform.left(colon);
}

// Why `platform`, named by the player, cannot start; nothing where it can.
std::optional<QString> whyNot(const QByteArray& platform, const AskedWindowSystem& asked,
                              const WindowSystemProbe& probe) {
    const QByteArray key = keyOf(platform);
    const QByteArray& display = asked.display;
    if (!probe.hasPlugin(key, asked.pluginPath)) {
        return QStringLiteral("Qt has no plugin for it");
    }
    if (key == "xcb" && !probe.x11Answers(display)) {
        const QByteArray named = display.isEmpty() ? qgetenv("DISPLAY") : display;
        return named.isEmpty() ? QStringLiteral("no X server answered (DISPLAY is not set)")
                               : QStringLiteral("no X server answered on display '%1'")
                                     .arg(QString::fromLocal8Bit(named));
    }
    if (key.startsWith("wayland") && !probe.waylandAnswers()) {
        return QStringLiteral("no Wayland compositor answered");
    }
    return std::nullopt;
}

std::variant<WindowSystem, QString> named(const AskedWindowSystem& asked,
                                          const WindowSystemProbe& probe) {
    // Qt tries a list separated by ';' in its order.
    const QList<QByteArray> tried = asked.platform.split(';');
    std::optional<QString> first;
    for (const QByteArray& platform : tried) {
        const std::optional<QString> why = whyNot(platform, asked, probe);
        if (!why) {
            return WindowSystem{platform, asked.display};
        }
        if (!first) {
            first = *why;
        }
    }
    return QStringLiteral("quorvane: the window system '%1' named by %2 could not be started: %3")
        .arg(QString::fromLocal8Bit(asked.platform), QString::fromLocal8Bit(asked.how), *first);
}

} // namespace

bool WindowSystem::isX11() const {
    return keyOf(platform) == "xcb";
}

std::variant<WindowSystem, QString> chooseWindowSystem(const AskedWindowSystem& asked,
                                                       const WindowSystemProbe& probe) {
    if (!asked.platform.isEmpty()) {
        return named(asked, probe);
    }
#ifndef QUORVANE_FREE_DESKTOP
    // One window system, Qt's default.
    return WindowSystem{};
#else
    // An X display named is X asked for.
    if (!asked.display.isEmpty()) {
        return named({"xcb", "-display", asked.display, asked.pluginPath}, probe);
    }
    // Native where the compositor draws the title bar, which then offers no
    // maximise to a fixed-size window; through XWayland where the title bar
    // would be Qt's own, which offers it, since X window managers draw their
    // frames from the window's hints. But where an output is scaled, native
    // all the same: XWayland draws at scale 1 and the compositor stretches
    // it, soft; Qt's title bar there has the maximise guard. Qt's own title
    // bar also where no X server answers. Never a system whose plugin is
    // not installed: Qt would abort.
    const bool wayland = probe.hasPlugin("wayland", asked.pluginPath);
    const std::optional<std::pair<bool, bool>> session =
        wayland ? probe.waylandSession() : std::nullopt;
    if (session && (session->first || session->second)) {
        return WindowSystem{"wayland", asked.display};
    }
    if (probe.hasPlugin("xcb", asked.pluginPath) && probe.x11Answers(asked.display)) {
        return WindowSystem{"xcb", asked.display};
    }
    if (session) {
        return WindowSystem{"wayland", asked.display};
    }
    return QStringLiteral("quorvane: no graphical display could be opened "
                          "(no Wayland compositor or X server answered)");
#endif
}

WindowSystemProbe machineProbe() {
#ifdef QUORVANE_FREE_DESKTOP
    return {
        [](const QByteArray& key, const QByteArray& pluginPath) {
            return qtHasPlatformPlugin(key, pluginPath);
        },
        [](const QByteArray& display) {
            int screen = 0;
            return askedX11Connection(display, &screen) != nullptr;
        },
        [] { return waylandCompositorAnswers(); },
        []() -> std::optional<std::pair<bool, bool>> {
            const std::optional<WaylandDesktop>& asked = askWaylandDesktop();
            if (!asked) {
                return std::nullopt;
            }
            const std::optional<WaylandOutput> scaled = asked->mostScaled();
            return std::pair{asked->drawsTitleBars, scaled && scaled->scale > 1};
        },
    };
#else
    // Elsewhere whatever is named is Qt's to try.
    return {
        [](const QByteArray&, const QByteArray&) { return true; },
        [](const QByteArray&) { return true; },
        [] { return true; },
        []() -> std::optional<std::pair<bool, bool>> { return std::nullopt; },
    };
#endif
}

WindowSystem answeringWindowSystem() {
#ifdef QUORVANE_FREE_DESKTOP
    return WindowSystem{"offscreen", {}};
#else
    return WindowSystem{};
#endif
}

void useWindowSystem(const WindowSystem& chosen) {
#ifdef QUORVANE_FREE_DESKTOP
    qputenv("QT_QPA_PLATFORM", chosen.platform);
    if (!chosen.display.isEmpty()) {
        qputenv("DISPLAY", chosen.display);
    }
#else
    if (!chosen.platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", chosen.platform);
    }
#endif
}

} // namespace desktop
