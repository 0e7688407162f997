// Qt's abort where its window system cannot start, turned into one line and
// status 1; Qt's messages of that time only under the debug rule, and
// passed on as ever where the application starts. Each case runs in a child
// process of this test, which ends as the game would.

#include "qt_start_guard.h"

#include <QProcess>
#include <QtTest>
#include <optional>

namespace {

// The child: what Qt says while its application object is made.
int child(const QByteArray& what) {
    std::optional<app::QtStartGuard> guard(std::in_place, QByteArrayLiteral("xcb"));
    qWarning("qt.qpa.xcb: could not connect to display :9");
    if (what == "generic") {
        qFatal("This application failed to start because no Qt platform plugin could be "
               "initialized. Reinstalling the application may fix this problem.");
    }
    if (what == "fatal") {
        qFatal("Could not find DRM device!");
    }
    guard.reset();
    return 0;
}

} // namespace

class TestQtStartGuard : public QObject {
    Q_OBJECT

private slots:
    void ends_data() {
        QTest::addColumn<QByteArray>("what");
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        const QByteArray line = "quorvane: the window system 'xcb' could not be started: ";
        QTest::newRow("Qt's own reason")
            << QByteArray("fatal") << QByteArray() << 1 << line + "Could not find DRM device!\n";
        QTest::newRow("the warning before Qt's generic text")
            << QByteArray("generic") << QByteArray() << 1
            << line + "qt.qpa.xcb: could not connect to display :9\n";
        QTest::newRow("Qt's messages under the debug rule")
            << QByteArray("fatal") << QByteArray("quorvane.startup.debug=true") << 1
            << line + "Could not find DRM device!\n" +
                   "default: qt.qpa.xcb: could not connect to display :9\n" +
                   "default: Could not find DRM device!\n";
        QTest::newRow("started: Qt's warning passed on")
            << QByteArray("starts") << QByteArray() << 0
            << QByteArray("qt.qpa.xcb: could not connect to display :9\n");
    }
    void ends() {
        QFETCH(QByteArray, what);
        QFETCH(QByteArray, rules);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVANE_GUARD_CHILD"), QString::fromLatin1(what));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(rules));
        environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(process.waitForFinished(600000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QTEST(process.exitCode(), "status");
        QTEST(process.readAllStandardError(), "err");
    }
};

int main(int argc, char* argv[]) {
    const QByteArray what = qgetenv("QUORVANE_GUARD_CHILD");
    if (!what.isEmpty()) {
        return child(what);
    }
    QCoreApplication application(argc, argv);
    TestQtStartGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_start_guard.moc"
