// Keys typed while a screen reader listens reach the game in the order they
// were pressed, each once, whatever the screen reader's answers take: late,
// never, or out of order; and the keys it keeps for itself never arrive.
//
// The screen reader's side is a stand-in served on a session bus of the
// test's own (run under dbus-run-session, on an X server): the accessibility
// bus's address, the registry's listeners, and its answer to each key,
// given as the row asks. Qt's own accessibility bridge talks to it as to a
// desktop's.

#include "application.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

// How the stand-in answers a key press, by the name the bridge sends for it;
// its release is answered at once, as not kept.
struct Answer {
    QString key;
    std::optional<int> afterMs; // none: never answered
    bool kept = false;          // kept by the screen reader as its command
};
using Answers = QList<Answer>;

// A registry's listener: the bus name that listens, and to what.
struct Listener {
    QString bus;
    QString event;
};
QDBusArgument& operator<<(QDBusArgument& argument, const Listener& listener) {
    argument.beginStructure();
    argument << listener.bus << listener.event;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Listener& listener) {
    argument.beginStructure();
    argument >> listener.bus >> listener.event;
    argument.endStructure();
    return argument;
}

const QString kDeviceEventController =
    QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// The accessibility bus (the test's session bus itself) and its registry,
// answering from a thread of their own: Qt asks some of this blocking.
class StandIn final : public QDBusVirtualObject {
public:
    explicit StandIn(QString address) : address_(std::move(address)) {}

    void answerWith(const Answers& answers) {
        QMutexLocker lock(&mutex_);
        answers_ = answers;
    }
    // The key names asked about, presses and releases, in the order asked.
    QStringList asked() const {
        QMutexLocker lock(&mutex_);
        return asked_;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (member == QLatin1String("GetAddress")) {
            return connection.send(message.createReply(address_));
        }
        if (member == QLatin1String("GetRegisteredEvents")) {
            const QList<Listener> listeners{
                {connection.baseService(), QStringLiteral("object:state-changed:focused")}};
            return connection.send(message.createReply(QVariant::fromValue(listeners)));
        }
        if (message.path() == kDeviceEventController &&
            member == QLatin1String("NotifyListenersSync")) {
            answerKey(message, connection);
            return true;
        }
        return connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
    }

private:
    void answerKey(const QDBusMessage& message, const QDBusConnection& connection) {
        uint type = 0;
        int id = 0, code = 0, modifiers = 0, timestamp = 0;
        QString name;
        bool isText = false;
        const auto event = message.arguments().value(0).value<QDBusArgument>();
        event.beginStructure();
        event >> type >> id >> code >> modifiers >> timestamp >> name >> isText;
        event.endStructure();

        Answer answer{name, 0, false};
        {
            QMutexLocker lock(&mutex_);
            asked_ << (type == 0 ? name : QLatin1Char('^') + name);
            for (const Answer& a : std::as_const(answers_)) {
                if (type == 0 && a.key == name) {
                    answer = a;
                }
            }
        }
        if (!answer.afterMs) {
            return;
        }
        const QDBusMessage reply = message.createReply(answer.kept);
        QTimer::singleShot(*answer.afterMs, this,
                           [connection, reply] { QDBusConnection(connection).send(reply); });
    }

    const QString address_;
    mutable QMutex mutex_;
    Answers answers_;
    QStringList asked_;
};

// The keys a box was given, presses only, as the names the bridge sends:
// letters, '.' and Insert.
class KeysSeen final : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Insert) {
                seen << QStringLiteral("Insert");
            } else if (key->text().size() == 1 &&
                       (key->text().front().isLetter() || key->text() == QLatin1String("."))) {
                seen << key->text();
            }
        }
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(Listener)

class TestScreenReaderKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "run under a session bus of the test's own (dbus-run-session)");
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        qDBusRegisterMetaType<Listener>();
        qDBusRegisterMetaType<QList<Listener>>();
        standIn_ = new StandIn(address);
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("stand-in"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/a11y"), standIn_,
                                          QDBusConnection::SubPath));
        // Into its thread with what registering gave it; then named.
        thread_.start();
        standIn_->moveToThread(&thread_);
        QVERIFY(bus.registerService(QStringLiteral("org.a11y.Bus")));
        QVERIFY(bus.registerService(QStringLiteral("org.a11y.atspi.Registry")));

        box_.setAccessibleName(QStringLiteral("name box"));
        box_.installEventFilter(&seen_);
        box_.show();
        box_.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&box_));
        // The bridge is on once the stand-in is asked about a key: Escape,
        // which the box takes no notice of, until it is; then a '.', which
        // comes out of the queue only after every Escape before it.
        const auto asked = [this] {
            QTest::keyClick(box_.windowHandle(), Qt::Key_Escape);
            return standIn_->asked().contains(QStringLiteral("Escape"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(asked(), "the accessibility bridge never asked about a key",
                                  60000);
        QTest::keyClick(box_.windowHandle(), '.');
        QTRY_COMPARE_WITH_TIMEOUT(box_.text(), QStringLiteral("."), 60000);
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        thread_.quit();
        thread_.wait();
        delete standIn_;
    }

    void keysInOrderOnce_data() {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("typed"); // ' ' stands for Insert
        QTest::addColumn<QString>("text");

        // Qt's bridge waits 100 ms for an answer.
        QTest::newRow("answered at once") << Answers{} << "abc"
                                          << "abc";
        QTest::newRow("one answer later than Qt's wait") << Answers{{"a", 400}} << "abcd"
                                                         << "abcd";
        QTest::newRow("one key never answered") << Answers{{"b", std::nullopt}} << "abcd"
                                                << "abcd";
        QTest::newRow("a later key answered first") << Answers{{"a", 300}, {"b", 150}} << "abc"
                                                    << "abc";
        QTest::newRow("the screen reader's own key among late answers")
            << Answers{{"a", 400}, {"Insert", 0, true}} << "ab cd"
            << "abcd";
        QTest::newRow("the screen reader's own key answered late")
            << Answers{{"Insert", 400, true}} << "a b"
            << "ab";
    }
    void keysInOrderOnce() {
        QFETCH(Answers, answers);
        QFETCH(QString, typed);
        QFETCH(QString, text);

        box_.clear();
        seen_.seen.clear();
        standIn_->answerWith(answers);
        const qsizetype askedBefore = standIn_->asked().size();
        for (const QChar c : typed) {
            if (c == QLatin1Char(' ')) {
                QTest::keyClick(box_.windowHandle(), Qt::Key_Insert);
            } else {
                QTest::keyClick(box_.windowHandle(), c.toLatin1());
            }
        }
        // A '.' last, answered at once: once it is in the box, every key
        // before it has gone on or been kept.
        QTest::keyClick(box_.windowHandle(), '.');
        typed += QLatin1Char('.');
        text += QLatin1Char('.');

        // Every key asked about once, press and release, in order.
        QStringList expectedAsked;
        for (const QChar c : typed) {
            const QString name = c == QLatin1Char(' ') ? QStringLiteral("Insert") : QString(c);
            expectedAsked << name << QLatin1Char('^') + name;
        }
        QTRY_COMPARE_WITH_TIMEOUT(standIn_->asked().mid(askedBefore), expectedAsked, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(box_.text(), text, 60000);
        // Each key that went on arrived once, in order; the kept ones never.
        QStringList expectedSeen;
        for (const QChar c : std::as_const(text)) {
            expectedSeen << QString(c);
        }
        QCOMPARE(seen_.seen, expectedSeen);
    }

private:
    StandIn* standIn_ = nullptr;
    QThread thread_;
    QLineEdit box_;
    KeysSeen seen_;
};

int main(int argc, char* argv[]) {
    // The bridge is on for a screen reader however the bus describes it.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    desktop::Application application(argc, argv);
    TestScreenReaderKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_reader_keys.moc"
