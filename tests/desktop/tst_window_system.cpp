// Which window system the game opens on, as a table over what the machine
// answers: the one named if it can start, else one line why; unnamed, the
// order native Wayland where it serves best, X, native Wayland, never one
// whose plugin is missing.

#include "window_system.h"

#include <QtTest>

using desktop::AskedWindowSystem;
using desktop::WindowSystem;

namespace {

// What a machine has: plugins, whether X answers on which display, the
// Wayland session ("titlebars", "scaled", "plain") or none.
struct Machine {
    QByteArrayList plugins{"xcb", "wayland", "offscreen"};
    QByteArray xDisplay; // the display an X server answers on; "-": none
    QByteArray session;  // the Wayland session; empty: none
};

desktop::WindowSystemProbe probeOf(const Machine& m) {
    return {
        [m](const QByteArray& key, const QByteArray&) { return m.plugins.contains(key); },
        [m](const QByteArray& display) {
            return m.xDisplay != "-" && (display.isEmpty() || display == m.xDisplay);
        },
        [m] { return !m.session.isEmpty(); },
        [m]() -> std::optional<std::pair<bool, bool>> {
            if (m.session.isEmpty()) {
                return std::nullopt;
            }
            return std::pair{m.session == "titlebars", m.session == "scaled"};
        },
    };
}

} // namespace

Q_DECLARE_METATYPE(AskedWindowSystem)
Q_DECLARE_METATYPE(Machine)

class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<AskedWindowSystem>("asked");
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QByteArray>("platform"); // empty: refused
        QTest::addColumn<QString>("message");

        const Machine x{{"xcb", "wayland"}, ":0", {}};
        const Machine nothing{{"xcb", "wayland", "offscreen"}, "-", {}};
        const Machine sway{{"xcb", "wayland"}, ":0", "titlebars"};
        const Machine swayNoPlugin{{"xcb"}, ":0", "titlebars"};
        const Machine scaled{{"xcb", "wayland"}, ":0", "scaled"};
        const Machine westonAlone{{"xcb", "wayland"}, "-", "plain"};
        const Machine westonAloneNoPlugin{{"xcb"}, "-", "plain"};
        const Machine mutter{{"xcb", "wayland"}, ":0", "plain"};
        const QString none = QStringLiteral("quorvane: no graphical display could be opened "
                                            "(no Wayland compositor or X server answered)");
        const auto row = [](const char* name, AskedWindowSystem asked, Machine machine,
                            QByteArray platform, QString message = {}) {
            QTest::newRow(name) << asked << machine << platform << message;
        };
        row("X alone", {}, x, "xcb");
        row("sway draws title bars", {}, sway, "wayland");
        row("sway, no Wayland plugin: X", {}, swayNoPlugin, "xcb");
        row("a scaled output", {}, scaled, "wayland");
        row("mutter: through XWayland", {}, mutter, "xcb");
        row("Wayland alone", {}, westonAlone, "wayland");
        row("Wayland alone, no plugin", {}, westonAloneNoPlugin, {}, none);
        row("nothing", {}, nothing, {}, none);
        row("-display names X", {{}, {}, ":0", {}}, sway, "xcb");
        row("-display, nothing there", {{}, {}, ":5", {}}, x, {},
            "quorvane: the window system 'xcb' named by -display could not be started: "
            "no X server answered on display ':5'");
        row("named xcb", {"xcb", "QT_QPA_PLATFORM", {}, {}}, sway, "xcb");
        row("named wayland", {"wayland", "-platform", {}, {}}, mutter, "wayland");
        row("named with options", {"wayland:nodecor", "-platform", {}, {}}, mutter,
            "wayland:nodecor");
        row("named offscreen, no display", {"offscreen", "-platform", {}, {}}, nothing,
            "offscreen");
        row("named xcb, no X", {"xcb", "QT_QPA_PLATFORM", {}, {}}, westonAlone, {},
            "quorvane: the window system 'xcb' named by QT_QPA_PLATFORM could not be started: "
            "no X server answered (DISPLAY is not set)");
        row("named wayland, no compositor", {"wayland", "-platform", {}, {}}, x, {},
            "quorvane: the window system 'wayland' named by -platform could not be started: "
            "no Wayland compositor answered");
        row("named wayland, no plugin", {"wayland", "--platform", {}, {}}, swayNoPlugin, {},
            "quorvane: the window system 'wayland' named by --platform could not be started: "
            "Qt has no plugin for it");
        row("named bogus", {"bogus", "-platform", {}, {}}, x, {},
            "quorvane: the window system 'bogus' named by -platform could not be started: "
            "Qt has no plugin for it");
        row("a list: the first that starts", {"wayland;xcb", "QT_QPA_PLATFORM", {}, {}}, x, "xcb");
        row("a list, none starts: the first's reason", {"bogus;wayland", "-platform", {}, {}}, x,
            {},
            "quorvane: the window system 'bogus;wayland' named by -platform could not be "
            "started: Qt has no plugin for it");
    }
    void choice() {
        QFETCH(AskedWindowSystem, asked);
        QFETCH(Machine, machine);
        QFETCH(QByteArray, platform);
        QFETCH(QString, message);
        // The display named is the one reported.
        qunsetenv("DISPLAY");
        const auto chosen = desktop::chooseWindowSystem(asked, probeOf(machine));
        const QString seen = std::holds_alternative<QString>(chosen)
                                 ? std::get<QString>(chosen)
                                 : QString::fromLatin1(std::get<WindowSystem>(chosen).platform);
        if (platform.isEmpty()) {
            QVERIFY2(std::holds_alternative<QString>(chosen), qPrintable(seen));
            QCOMPARE(seen, message);
            return;
        }
        QVERIFY2(std::holds_alternative<WindowSystem>(chosen), qPrintable(seen));
        const WindowSystem& system = std::get<WindowSystem>(chosen);
        QCOMPARE(system.platform, platform);
        QCOMPARE(system.display, asked.display);
    }
};

QTEST_GUILESS_MAIN(TestWindowSystem)
#include "tst_window_system.moc"
