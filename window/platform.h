#pragma once

class QWidget;

namespace window {

// Picks the window system that the window opens on, before the application
// starts. Returns false, having said so on stderr, when no graphical display
// can be opened at all.
bool chooseWindowSystem(int argc, char* argv[]);

// Keeps the shown window out of the maximised state, where the title bar that
// offers it is Qt's own.
void keepUnmaximised(QWidget& window);

} // namespace window
