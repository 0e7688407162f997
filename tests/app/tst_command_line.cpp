// The command line's two readings: before Qt starts, the window system and
// the display in every spelling Qt takes, and the game's own options
// answered at once; once Qt has taken its own options, what is left
// answered or refused with status 2.

#include "command_line.h"

#include <QRegularExpression>
#include <QtTest>

using app::CommandLineAnswer;
using app::StartArguments;

namespace {

QStringList withProgram(QStringList arguments) {
    arguments.prepend(QStringLiteral("/usr/games/quorvane"));
    return arguments;
}

bool matches(const QString& text, const QString& pattern) {
    return pattern.isEmpty() ? text.isEmpty() : QRegularExpression(pattern).match(text).hasMatch();
}

const QString kTry = QStringLiteral("\nTry 'quorvane --help' for more information.\n$");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // What reaches the choice of window system, and what is left for Qt.
    void read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("variable"); // QT_QPA_PLATFORM
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<bool>("answersOnly");
        const auto row = [](const char* name, QStringList arguments, QByteArray variable,
                            QByteArray platform, QByteArray how, QByteArray display,
                            QStringList rest, bool answersOnly = false) {
            QTest::newRow(name) << arguments << variable << platform << how << display << rest
                                << answersOnly;
        };
        row("nothing", {}, {}, {}, {}, {}, {});
        row("-platform X", {"-platform", "offscreen"}, {}, "offscreen", "-platform", {}, {});
        row("--platform X", {"--platform", "offscreen"}, {}, "offscreen", "--platform", {}, {});
        row("--platform=X", {"--platform=offscreen"}, {}, "offscreen", "--platform", {}, {});
        row("-platform=X", {"-platform=xcb"}, {}, "xcb", "-platform", {}, {});
        row("plugin options kept", {"-platform", "wayland:nodecor"}, {}, "wayland:nodecor",
            "-platform", {}, {});
        row("the variable", {}, "wayland", "wayland", "QT_QPA_PLATFORM", {}, {});
        row("the option over the variable", {"-platform", "xcb"}, "wayland", "xcb", "-platform", {},
            {});
        row("-display D", {"-display", ":5"}, {}, {}, {}, ":5", {});
        row("--display=D", {"--display=:5"}, {}, {}, {}, ":5", {});
        row("both, the last standing", {"-display", ":5", "-platform", "xcb", "--display", ":6"},
            {}, "xcb", "-platform", ":6", {});
        row("Qt's others left to Qt", {"-reverse", "-style", "fusion", "-display", ":2"}, {}, {},
            {}, ":2", {"-reverse", "-style", "fusion"});
        row("unknown left for after Qt", {"--bogus"}, {}, {}, {}, {}, {"--bogus"});
        row("--help-all asks Qt", {"--help-all"}, {}, {}, {}, {}, {"--help-all"}, true);
        row("help among Qt's options", {"-reverse", "--help"}, {}, {}, {}, {},
            {"-reverse", "--help"}, true);
        row("help with an unknown option", {"--help", "--bogus"}, {}, {}, {}, {},
            {"--help", "--bogus"}, true);
    }
    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, variable);
        const auto read = app::readCommandLine(withProgram(arguments), variable);
        const auto* start = std::get_if<StartArguments>(&read);
        QVERIFY2(start, start ? "" : qPrintable(std::get<CommandLineAnswer>(read).err));
        QTEST(start->windowSystem.platform, "platform");
        QTEST(start->windowSystem.how, "how");
        QTEST(start->windowSystem.display, "display");
        QFETCH(QStringList, rest);
        QCOMPARE(start->rest, withProgram(rest));
        QTEST(start->answersOnly, "answersOnly");
    }

    // Answered before Qt starts: the game's own options alone, and a
    // window-system option without its value.
    void answeredAtOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString usage = QStringLiteral("^Usage: quorvane \\[options\\]\n(.|\n)*--version");
        const QString version = QStringLiteral("^quorvane \\d+\\.\\d+\n$");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("--help hides Qt's options")
            << QStringList{"--help"} << 0 << QStringLiteral("^((?!platform).|\n)*$") << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("version after the platform")
            << QStringList{"-platform", "offscreen", "--version"} << 0 << version << QString();
        QTest::newRow("-platform without its value")
            << QStringList{"-platform"} << 2 << QString()
            << QStringLiteral("^quorvane: option '-platform' needs a value") + kTry;
        QTest::newRow("--display= empty")
            << QStringList{"--display="} << 2 << QString()
            << QStringLiteral("^quorvane: option '--display=' needs a value") + kTry;
    }
    void answeredAtOnce() {
        QFETCH(QStringList, arguments);
        const auto read = app::readCommandLine(withProgram(arguments), {});
        const auto* answer = std::get_if<CommandLineAnswer>(&read);
        QVERIFY(answer);
        QTEST(answer->status, "status");
        QFETCH(QString, out);
        QFETCH(QString, err);
        QVERIFY2(matches(answer->out, out), qPrintable(answer->out));
        QVERIFY2(matches(answer->err, err), qPrintable(answer->err));
    }

    // What Qt leaves: the game's own options, or a refusal quoting what was
    // typed.
    void answerLeft_data() {
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("status"); // -1: the game starts
        QTest::addColumn<QString>("err");
        const auto refusal = [](const char* what) {
            return QStringLiteral("^quorvane: ") + QString::fromLatin1(what) + kTry;
        };
        QTest::newRow("none") << QStringList{} << -1 << QString();
        QTest::newRow("--help-all is Qt's to answer")
            << QStringList{"--help-all"} << -1 << QString();
        QTest::newRow("unknown long")
            << QStringList{"--bogus"} << 2 << refusal("unknown option '--bogus'");
        QTest::newRow("unknown one dash")
            << QStringList{"-bogus"} << 2 << refusal("unknown option '-bogus'");
        QTest::newRow("unknown short") << QStringList{"-x"} << 2 << refusal("unknown option '-x'");
        QTest::newRow("unknown with a value")
            << QStringList{"--colour=red"} << 2 << refusal("unknown option '--colour=red'");
        QTest::newRow("own option given a value")
            << QStringList{"--version=2"} << 2 << refusal("unknown option '--version=2'");
        QTest::newRow("unknown wins over help")
            << QStringList{"--help", "--bogus"} << 2 << refusal("unknown option '--bogus'");
        QTest::newRow("an argument")
            << QStringList{"race.txt"} << 2 << refusal("unexpected argument 'race.txt'");
        QTest::newRow("a lone dash") << QStringList{"-"} << 2 << refusal("unexpected argument '-'");
    }
    void answerLeft() {
        QFETCH(QStringList, left);
        QFETCH(int, status);
        const std::optional<CommandLineAnswer> answer = app::answerCommandLine(withProgram(left));
        if (status < 0) {
            QVERIFY2(!answer, answer ? qPrintable(answer->out + answer->err) : "");
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QVERIFY2(answer->out.isEmpty(), qPrintable(answer->out));
        QFETCH(QString, err);
        QVERIFY2(matches(answer->err, err), qPrintable(answer->err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
