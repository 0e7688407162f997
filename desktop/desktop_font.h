#pragma once

#include <QStringList>

namespace desktop {

// The desktop's font as the window's controls take it over. Under Windows
// the desktop may name a font that the system only maps to a face of its
// choosing (Wine without Windows' own fonts maps it to a serif); the window
// then keeps to sans, in the first of these families that is installed.
// Elsewhere a desktop font named by an alias that no installed face bears
// ("Sans Serif", Qt's own without a desktop theme) is named by the face it
// stands for, so that no lookup of it walks the whole font list.
// Call before creating the window, once the faces it carries are available.
void settleDesktopFont(const QStringList& sansFamilies);

} // namespace desktop
