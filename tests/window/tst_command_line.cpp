// The game's command line: --help and --version answered, anything unknown
// refused with status 2, Qt's own options let through to Qt.

#include "command_line.h"

#include <QRegularExpression>
#include <QtTest>

using window::answerCommandLine;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: the game starts
        QTest::addColumn<QString>("out"); // a pattern the output must match
        QTest::addColumn<QString>("err");

        const QString usage = QStringLiteral("^Usage: \\S+ \\[options\\]\n(.|\n)*--version");
        const QString version = QStringLiteral("^quorvane \\d+\\.\\d+\n$");
        const QString refusal = QStringLiteral("^quorvane: .*%1.*\nTry 'quorvane --help'");
        const auto row = [](const char* name, QStringList arguments, int status, QString out,
                            QString err) {
            QTest::newRow(name) << arguments << status << out << err;
        };
        row("none", {}, -1, {}, {});
        row("--help", {"--help"}, 0, usage, {});
        row("-h", {"-h"}, 0, usage, {});
        row("--help-all lists Qt's options", {"--help-all"}, 0,
            usage + QStringLiteral("(.|\n)*-platform <name>(.|\n)*-reverse"), {});
        row("--help hides Qt's options", {"--help"}, 0, QStringLiteral("^((?!platform).|\n)*$"),
            {});
        row("--version", {"--version"}, 0, version, {});
        row("-v", {"-v"}, 0, version, {});
        row("version after a Qt option", {"-platform", "offscreen", "--version"}, 0, version, {});
        row("help wins over an unknown option", {"--help", "--bogus"}, 2, {}, refusal.arg("bogus"));
        row("unknown long option", {"--bogus"}, 2, {}, refusal.arg("bogus"));
        row("unknown short option", {"-x"}, 2, {}, refusal.arg("'x'"));
        row("an argument", {"race.txt"}, 2, {}, refusal.arg("race.txt"));
        row("Qt option without its value", {"-platform"}, 2, {}, refusal.arg("platform"));
        row("-platform", {"-platform", "offscreen"}, -1, {}, {});
        row("--platform", {"--platform", "offscreen"}, -1, {}, {});
        row("-display and -reverse", {"-display", ":3", "-reverse"}, -1, {}, {});
        row("-style with =", {"-style=fusion"}, -1, {}, {});
        row("-qwindowgeometry", {"-qwindowgeometry", "640x480+0+0"}, -1, {}, {});
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        arguments.prepend(QStringLiteral("/usr/games/quorvane"));

        const std::optional<window::CommandLineAnswer> answer = answerCommandLine(arguments);
        if (status < 0) {
            QVERIFY2(!answer, answer ? qPrintable(answer->out + answer->err) : "");
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        const auto matches = [](const QString& text, const QString& pattern) {
            return pattern.isEmpty() ? text.isEmpty()
                                     : QRegularExpression(pattern).match(text).hasMatch();
        };
        QVERIFY2(matches(answer->out, out), qPrintable(answer->out));
        QVERIFY2(matches(answer->err, err), qPrintable(answer->err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
