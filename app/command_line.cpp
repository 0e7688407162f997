#include "command_line.h"

#include "app_info.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

const QString kProgram = QStringLiteral("quorvane");

CommandLineAnswer refused(const QString& why) {
    return {2,
            {},
            kProgram + QStringLiteral(": ") + why + QStringLiteral("\nTry '") + kProgram +
                QStringLiteral(" --help' for more information.\n")};
}

// An option's name as Qt reads it: one dash or two, the value after '='.
struct Spelled {
    QString name;
    std::optional<QString> value;
};
std::optional<Spelled> optionIn(const QString& argument) {
    if (argument.size() < 2 || argument[0] != u'-' || argument == QStringLiteral("--")) {
        return std::nullopt;
    }
    const QString bare = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = bare.indexOf(u'=');
    if (equals < 0) {
        return Spelled{bare, std::nullopt};
    }
    return Spelled{bare.left(equals), bare.mid(equals + 1)};
}

QCommandLineParser& parserFor(QCommandLineParser& parser) {
    // As Qt's options are written: one dash, a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A drag race for up to four players at one computer."));
    parser.addHelpOption();
    parser.addVersionOption();
    return parser;
}

bool isOwnOption(const QString& name) {
    static const QStringList own{QStringLiteral("h"), QStringLiteral("help"),
                                 QStringLiteral("?"), QStringLiteral("help-all"),
                                 QStringLiteral("v"), QStringLiteral("version")};
    return own.contains(name);
}

void writeOut(const CommandLineAnswer& answer) {
    std::fputs(answer.out.toLocal8Bit().constData(), stdout);
    std::fputs(answer.err.toLocal8Bit().constData(), stderr);
}

void reportWriteError() {
    const int error = std::fflush(stdout) != 0 ? errno : 0;
    if (error != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quorvane: write error%s%s\n", error ? ": " : "",
                     error ? std::strerror(error) : "");
        std::_Exit(1);
    }
}

} // namespace

std::variant<StartArguments, CommandLineAnswer>
readCommandLine(const QStringList& arguments, const QByteArray& platformVariable) {
    StartArguments read;
    if (!platformVariable.isEmpty()) {
        read.windowSystem.platform = platformVariable;
        read.windowSystem.how = "QT_QPA_PLATFORM";
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const std::optional<Spelled> option = i > 0 ? optionIn(argument) : std::nullopt;
        if (option && (option->name == QStringLiteral("platform") ||
                       option->name == QStringLiteral("display"))) {
            QString value;
            if (option->value) {
                value = *option->value;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (value.isEmpty()) {
                return refused(QStringLiteral("option '%1' needs a value").arg(argument));
            }
            if (option->name == QStringLiteral("platform")) {
                read.windowSystem.platform = value.toLocal8Bit();
                read.windowSystem.how = argument.section(u'=', 0, 0).toLocal8Bit();
            } else {
                read.windowSystem.display = value.toLocal8Bit();
            }
            continue;
        }
        if (option && option->name == QStringLiteral("platformpluginpath")) {
            // Qt's to take; the choice looks there for plugins too.
            if (option->value) {
                read.windowSystem.pluginPath = option->value->toLocal8Bit();
            } else if (i + 1 < arguments.size()) {
                read.windowSystem.pluginPath = arguments[i + 1].toLocal8Bit();
            }
        }
        if (option && !option->value && isOwnOption(option->name)) {
            read.answersOnly = true;
        }
        read.rest << argument;
    }
    // Nothing but the game's own options: answered with no application.
    if (read.answersOnly && !read.rest.contains(QStringLiteral("--help-all")) &&
        !read.rest.contains(QStringLiteral("-help-all"))) {
        if (std::optional<CommandLineAnswer> answer = answerCommandLine(read.rest)) {
            if (answer->status == 0) {
                return *answer;
            }
        }
    }
    return read;
}

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& left) {
    // Qt's options, Qt has taken; anything else that looks like an option is
    // none, and the game takes no arguments.
    for (const QString& argument : left.mid(1)) {
        const std::optional<Spelled> option = optionIn(argument);
        if (!option) {
            return refused(QStringLiteral("unexpected argument '%1'").arg(argument));
        }
        if (option->value || !isOwnOption(option->name)) {
            return refused(QStringLiteral("unknown option '%1'").arg(argument));
        }
    }
    QCommandLineParser parser;
    parserFor(parser);
    if (!parser.parse(left) || parser.isSet(QStringLiteral("help-all"))) {
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The usage line with the program's name, not the path it was
        // started by.
        const QString help = parser.helpText();
        return CommandLineAnswer{0,
                                 QStringLiteral("Usage: ") + kProgram +
                                     QStringLiteral(" [options]") + help.mid(help.indexOf(u'\n')),
                                 {}};
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return CommandLineAnswer{
            0,
            kProgram + QLatin1Char(' ') +
                QString::fromUtf8(window::kVersion.data(), qsizetype(window::kVersion.size())) +
                QLatin1Char('\n'),
            {}};
    }
    return std::nullopt;
}

std::variant<StartArguments, int> readCommandLine(int& argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    auto read = readCommandLine(arguments, qgetenv("QT_QPA_PLATFORM"));
    if (const auto* answer = std::get_if<CommandLineAnswer>(&read)) {
        writeOut(*answer);
        return answer->status;
    }
    // Qt is told the window system and the display with the choice, through
    // its environment; argv keeps the rest, in order.
    const QStringList& rest = std::get<StartArguments>(read).rest;
    int kept = 1;
    for (int i = 1; i < argc && kept < rest.size(); ++i) {
        if (QString::fromLocal8Bit(argv[i]) == rest[kept]) {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (std::get<StartArguments>(read).answersOnly) {
        // Qt's list of options under --help-all names the program as
        // started; the usage line names it as it is called.
        static char program[] = "quorvane";
        argv[0] = program;
    }
    return std::get<StartArguments>(std::move(read));
}

std::optional<int> endsAtCommandLine() {
    const QStringList left = QCoreApplication::arguments();
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(left)) {
        writeOut(*answer);
        return answer->status;
    }
    QCommandLineParser parser;
    parserFor(parser);
    if (parser.parse(left) && parser.isSet(QStringLiteral("help-all"))) {
        // Qt's own options with the game's, as the application's window
        // system takes them: Qt lists them, and ends the program.
        parser.process(left);
    }
    return std::nullopt;
}

void reportWriteErrorsAtExit() {
    std::atexit(reportWriteError);
}

} // namespace app
