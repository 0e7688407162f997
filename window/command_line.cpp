#include "command_line.h"

#include "app_info.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace window {

namespace {

// Qt's own options, taken by the application object and by the window
// system's plugin; accepted here so that they reach it.
struct QtOption {
    const char* name;
    const char* value; // null for a switch
    const char* description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "Qt: the window system's plugin (xcb, wayland, windows, ...)."},
    {"platformpluginpath", "path", "Qt: where to look for window system plugins."},
    {"platformtheme", "name", "Qt: the desktop theme plugin."},
    {"plugin", "name", "Qt: an input plugin to load."},
    {"qwindowgeometry", "geometry", "Qt: the window's place and size."},
    {"geometry", "geometry", "Qt on X: the window's place and size."},
    {"qwindowicon", "file", "Qt: the window's icon."},
    {"icon", "file", "Qt on X: the window's icon."},
    {"qwindowtitle", "title", "Qt: the window's title."},
    {"title", "title", "Qt on X: the window's title."},
    {"display", "display", "Qt on X: the X display to open."},
    {"name", "name", "Qt on X: the window's resource name."},
    {"visual", "visual", "Qt on X: the X visual to use."},
    {"session", "id", "Qt: the session to restore."},
    {"style", "style", "Qt: the widget style."},
    {"stylesheet", "file", "Qt: a style sheet for the widgets."},
    {"qmljsdebugger", "port", "Qt: the QML debugger's port."},
    {"reverse", nullptr, "Qt: lay the window out right to left."},
    {"nograb", nullptr, "Qt on X: never grab the mouse or keyboard."},
    {"dograb", nullptr, "Qt on X: grab even under a debugger."},
    {"sync", nullptr, "Qt on X: talk to the X server synchronously."},
    {"widgetcount", nullptr, "Qt: count the widgets left at the end."},
    {"testability", nullptr, "Qt: load the testability plugin."},
};

QString programName() {
    return QStringLiteral("quorvane");
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments) {
    QCoreApplication::setApplicationName(programName());
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size())));

    QCommandLineParser parser;
    // As Qt's options are written: one dash, a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A drag race for up to four players at one computer."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Listed by --help-all; the parser shows them only for an application
    // object that has a window system, which the answer has none of.
    const bool all = arguments.contains(QStringLiteral("--help-all"));
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name),
                                  QString::fromLatin1(qt.description));
        if (qt.value) {
            option.setValueName(QString::fromLatin1(qt.value));
        }
        if (!all) {
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        }
        parser.addOption(option);
    }

    const auto refused = [](const QString& why) {
        return CommandLineAnswer{2,
                                 {},
                                 programName() + QStringLiteral(": ") + why +
                                     QStringLiteral("\nTry '") + programName() +
                                     QStringLiteral(" --help' for more information.\n")};
    };
    if (!parser.parse(arguments)) {
        return refused(parser.errorText());
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        return CommandLineAnswer{0, parser.helpText(), {}};
    }
    if (parser.isSet(version)) {
        return CommandLineAnswer{0,
                                 programName() + QLatin1Char(' ') +
                                     QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                                 {}};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refused(QStringLiteral("unexpected argument '%1'.")
                           .arg(parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

std::optional<int> endsAtCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    std::optional<CommandLineAnswer> answer = answerCommandLine(arguments);
    if (!answer) {
        return std::nullopt;
    }
    if (answer->status == 0) {
        // The help names the program as it was started, which takes an
        // application object; one without a window system, which the answer
        // needs none of.
        const QCoreApplication application(argc, argv);
        answer = answerCommandLine(arguments);
    }
    std::fputs(answer->out.toLocal8Bit().constData(), stdout);
    std::fputs(answer->err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return answer->status;
}

} // namespace window
