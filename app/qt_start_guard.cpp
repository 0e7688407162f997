#include "qt_start_guard.h"

#include "startup.h"

#include <QGuiApplication>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler before = nullptr;
QByteArray platformAsked;
QList<Held> held;

[[noreturn]] void refuse(const char* why) {
    std::fprintf(stderr, "quorvane: the window system '%s' could not be started%s\n",
                 platformAsked.constData(), why);
    if (startupLog().isDebugEnabled()) {
        for (const Held& message : std::as_const(held)) {
            std::fprintf(stderr, "%s: %s\n", message.category.constData(),
                         message.text.toLocal8Bit().constData());
        }
    }
    std::fflush(stderr);
    // Not abort: nothing has gone wrong in the program itself.
    std::_Exit(1);
}

// Why, in Qt's words: the first line of its fatal message, or where that is
// the generic "failed to start", of the warning before it.
QByteArray reason() {
    for (qsizetype i = held.size() - 1; i >= 0; --i) {
        const QString line = held[i].text.section(u'\n', 0, 0).trimmed();
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("This application failed"))) {
            return ": " + line.toLocal8Bit();
        }
    }
    return {};
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    held.append({type, context.category ? context.category : "default", text});
    if (type == QtFatalMsg) {
        refuse(reason().constData());
    }
}

} // namespace

QtStartGuard::QtStartGuard(const QByteArray& platform) {
    platformAsked = platform.isEmpty() ? QByteArrayLiteral("default") : platform;
    before = qInstallMessageHandler(hold);
}

void QtStartGuard::needScreen() {
    if (!QGuiApplication::primaryScreen()) {
        refuse(": it offers no screen");
    }
}

QtStartGuard::~QtStartGuard() {
    qInstallMessageHandler(before);
    for (const Held& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (before) {
            before(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    held.clear();
}

} // namespace app
