#include "screen_reader_keys.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <memory>

namespace desktop {

namespace {

// The connection Qt's bridge opens to the accessibility bus, by its name:
// connected only while a screen reader's registry is there to ask.
const QString kBridgeConnection = QStringLiteral("a11y");

// Long enough for a screen reader on a busy machine, short of a keyboard
// that seems dead where the screen reader has stopped answering.
constexpr int kAnswerWaitMs = 3000;

// The names the registry knows a key by where its text does not say it,
// with the keypad's own where it has one: as the bridge names them.
struct KeyName {
    int key;
    const char* name;
    const char* keypadName;
};
constexpr KeyName kKeyNames[] = {
    {Qt::Key_Tab, "Tab", nullptr},
    {Qt::Key_Backtab, "Backtab", nullptr},
    {Qt::Key_Control, "Control_L", nullptr},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Enter, "Return", nullptr},
    {Qt::Key_Return, "Return", nullptr},
    {Qt::Key_Backspace, "BackSpace", nullptr},
    {Qt::Key_Delete, "Delete", nullptr},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Escape, "Escape", nullptr},
    {Qt::Key_Space, "space", nullptr},
    {Qt::Key_CapsLock, "Caps_Lock", nullptr},
    {Qt::Key_NumLock, "Num_Lock", nullptr},
    {Qt::Key_Insert, "Insert", nullptr},
};

QString keyName(const QKeyEvent& key) {
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    if (keypad && key.key() == Qt::Key_Clear) {
        return QStringLiteral("KP_Begin");
    }
    for (const KeyName& name : kKeyNames) {
        if (name.key == key.key()) {
            return QString::fromLatin1(keypad && name.keypadName ? name.keypadName : name.name);
        }
    }
    return key.text();
}

// AT-SPI's modifier bits, a modifier key itself not counted as held.
int modifierBits(const QKeyEvent& key) {
    struct Bit {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
        int bit;
    };
    static constexpr Bit kBits[] = {{Qt::ShiftModifier, Qt::Key_Shift, 0},
                                    {Qt::ControlModifier, Qt::Key_Control, 2},
                                    {Qt::AltModifier, Qt::Key_Alt, 3},
                                    {Qt::MetaModifier, Qt::Key_Meta, 4}};
    int bits = 0;
    for (const Bit& b : kBits) {
        if ((key.modifiers() & b.modifier) && key.key() != b.key) {
            bits |= 1 << b.bit;
        }
    }
    // Caps Lock, as X's lock mask.
    constexpr quint32 kLockMask = 2;
    if (key.nativeModifiers() & kLockMask) {
        bits |= 1 << 1;
    }
    return bits;
}

QDBusMessage question(const QKeyEvent& key) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    const QString text = keyName(key);
    QDBusArgument event;
    event.beginStructure();
    event << static_cast<uint>(key.type() == QEvent::KeyPress ? 0 : 1)
          << static_cast<int>(key.nativeVirtualKey()) << static_cast<int>(key.nativeScanCode())
          << modifierBits(key) << static_cast<int>(QDateTime::currentMSecsSinceEpoch()) << text
          << !text.isEmpty();
    event.endStructure();
    message << QVariant::fromValue(event);
    return message;
}

// The keys asked about, oldest first. Each goes on, or not, once it and
// every key before it are answered.
class HeldKeys final : public QObject {
public:
    void hold(QObject* receiver, const QKeyEvent& key, QDBusConnection bus) {
        const std::uint64_t id = nextId_++;
        held_.push_back({id, receiver, std::unique_ptr<QEvent>(key.clone()), /*answered=*/false,
                         /*kept=*/false});
        auto* watcher =
            new QDBusPendingCallWatcher(bus.asyncCall(question(key), kAnswerWaitMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, watcher] {
            watcher->deleteLater();
            // No answer in time, or none that makes sense: the key is the
            // game's.
            const QDBusMessage answer = watcher->reply();
            answered(id, answer.type() == QDBusMessage::ReplyMessage &&
                             answer.arguments().value(0).toBool());
        });
    }

private:
    struct Held {
        std::uint64_t id;
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
        bool answered;
        bool kept; // by the screen reader, as one of its commands
    };

    void answered(std::uint64_t id, bool kept) {
        for (Held& held : held_) {
            if (held.id == id) {
                held.answered = true;
                held.kept = kept;
            }
        }
        // Posted, as a key the window system sends: a dialog a key opens
        // cannot run the queue from inside itself.
        while (!held_.empty() && held_.front().answered) {
            Held& front = held_.front();
            if (!front.kept && front.receiver) {
                QCoreApplication::postEvent(front.receiver, front.event.release());
            }
            held_.pop_front();
        }
    }

    std::deque<Held> held_;
    std::uint64_t nextId_ = 0;
};

} // namespace

bool holdForScreenReader(QObject* receiver, QEvent* event) {
    // Keys the game posts itself, once answered, are not spontaneous.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous()) {
        return false;
    }
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected()) {
        return false;
    }
    // Gone with the application.
    static QPointer<HeldKeys> keys;
    if (!keys) {
        keys = new HeldKeys;
        keys->setParent(QCoreApplication::instance());
    }
    if (keys->thread() != receiver->thread()) {
        return false;
    }
    keys->hold(receiver, *static_cast<QKeyEvent*>(event), bus);
    return true;
}

} // namespace desktop
