#pragma once

// Qt fault: a QGuiApplication whose platform plugin cannot be loaded or
// cannot open its display ends in qFatal ("This application failed to start
// because no Qt platform plugin could be initialized. Reinstalling the
// application may fix this problem."), which aborts: five lines, a core
// dump and status 134; and one that starts with no screen (linuxfb without
// a framebuffer) aborts at the first window. Named window systems are tried
// before Qt starts; for whatever Qt still refuses, this guard, held while
// the application object is made, says one line instead and ends with
// status 1. Qt's own messages
// of that time follow under QT_LOGGING_RULES=quorvane.startup.debug=true and
// are passed on as ever when the application starts.

#include <QByteArray>

namespace app {

class QtStartGuard {
public:
    // `platform`: the window system Qt is to open, for the message.
    explicit QtStartGuard(const QByteArray& platform);
    // Ends the program as above where the application has no screen.
    void needScreen();
    ~QtStartGuard();
    QtStartGuard(const QtStartGuard&) = delete;
    QtStartGuard& operator=(const QtStartGuard&) = delete;
};

} // namespace app
