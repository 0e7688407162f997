#pragma once

// The command line: the game takes no options of its own but the two every
// program answers, --help and --version, and Qt's own options (-platform,
// -display, -reverse, ...), which Qt takes when the application starts.

#include <QString>
#include <QStringList>
#include <optional>

namespace window {

struct CommandLineAnswer {
    int status = 0;
    QString out; // for standard output
    QString err; // for standard error
};

// What the program answers to its arguments (the program's name first)
// instead of opening the window; nothing when the window is to open.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments);

// For main, before anything opens the window system: the answer printed, and
// the status to end with; nothing when the game is to start.
std::optional<int> endsAtCommandLine(int argc, char* argv[]);

} // namespace window
