#include "qt_start_guard.h"

#include "startup.h"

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

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.append({type, context.category, text});
        return;
    }
    std::fprintf(stderr, "quorvane: the window system '%s' could not be started\n",
                 platformAsked.constData());
    if (startupLog().isDebugEnabled()) {
        for (const Held& message : held) {
            std::fprintf(stderr, "%s: %s\n", message.category.constData(),
                         message.text.toLocal8Bit().constData());
        }
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    // Not abort: nothing has gone wrong in the program itself.
    std::_Exit(1);
}

} // namespace

QtStartGuard::QtStartGuard(const QByteArray& platform) {
    platformAsked = platform.isEmpty() ? QByteArrayLiteral("default") : platform;
    before = qInstallMessageHandler(hold);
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
