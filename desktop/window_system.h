#pragma once

namespace desktop {

// Picks the window system that the window opens on, before the application
// starts. Returns false, having said so on stderr, when no graphical display
// can be opened at all.
bool chooseWindowSystem(int argc, char* argv[]);

} // namespace desktop
