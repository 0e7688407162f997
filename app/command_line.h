#pragma once

// The command line, read in two steps. Before Qt starts: the window system
// and the X display in every spelling Qt takes (-platform NAME, --platform
// NAME, --platform=NAME, -display D, --display=D), read once for the choice
// of window system, the scale fit and Qt alike. Once Qt has taken its own
// options out (it alone knows which its window system takes): --help,
// --help-all and --version answered, and anything else refused.

#include "window_system.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace app {

struct CommandLineAnswer {
    int status = 0;
    QString out; // for standard output
    QString err; // for standard error
};

struct StartArguments {
    desktop::AskedWindowSystem windowSystem;
    bool answersOnly = false; // --help, --help-all or --version: no window to open
    QStringList rest;         // the arguments left, the program's name first
};

// `arguments` with the program's name first; `platformVariable`:
// QT_QPA_PLATFORM, which an option overrides.
std::variant<StartArguments, CommandLineAnswer> readCommandLine(const QStringList& arguments,
                                                                const QByteArray& platformVariable);

// What the game answers to the arguments Qt has left (the program's name
// first) instead of opening the window; nothing when the window is to open.
// --help-all is answered with Qt's own options by Qt itself.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& left);

// For main: the window-system options read and taken out of argv; the
// program's answer printed where it ends here, with its status.
std::variant<StartArguments, int> readCommandLine(int& argc, char* argv[]);

// The answer printed, and its status; for main once Qt has started.
std::optional<int> endsAtCommandLine();

// Output that cannot be written (a full disk, a closed pipe) ends the
// program with status 1 and says so, as it ends.
void reportWriteErrorsAtExit();

} // namespace app
