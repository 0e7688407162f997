#pragma once

// Which window system the window opens on, chosen before Qt starts: the one
// the player named, if it can start, else the first of native Wayland where
// it serves the window best, X, and native Wayland that can. The choice
// and the display are handed to Qt through its environment, so that Qt, the
// scale fit and this choice all see the same.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

namespace desktop {

// What the player named; empty fields name nothing.
struct AskedWindowSystem {
    QByteArray platform;   // as Qt takes it: "xcb", "wayland:option", "wayland;xcb"
    QByteArray how;        // where it was named, for the message: "-platform", "QT_QPA_PLATFORM"
    QByteArray display;    // the X display, from -display; else DISPLAY's
    QByteArray pluginPath; // -platformpluginpath, where Qt looks first
};

struct WindowSystem {
    QByteArray platform; // Qt's plugin key, with its options
    QByteArray display;  // the X display; empty: DISPLAY's
    bool isX11() const;
};

// What the choice asks of the machine, apart for its tests.
struct WindowSystemProbe {
    std::function<bool(const QByteArray& key, const QByteArray& pluginPath)> hasPlugin;
    std::function<bool(const QByteArray& display)> x11Answers;
    std::function<bool()> waylandAnswers; // a compositor to connect to, named or not
    // Only where the session is Wayland's: whether the compositor draws
    // title bars, and whether an output is scaled above 1.
    std::function<std::optional<std::pair<bool, bool>>()> waylandSession;
};

// The window system, or the one line that says why none can start.
std::variant<WindowSystem, QString> chooseWindowSystem(const AskedWindowSystem& asked,
                                                       const WindowSystemProbe& probe);

// This machine's answers.
WindowSystemProbe machineProbe();

// For an application that only answers the command line: one that needs no
// display.
WindowSystem answeringWindowSystem();

// Hands the choice to Qt.
void useWindowSystem(const WindowSystem& chosen);

} // namespace desktop
