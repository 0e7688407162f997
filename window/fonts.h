#pragma once

// The fonts the window names, resolved to the nearest installed faces.

#include "control_row.h"

#include <QFont>
#include <QStringList>

namespace window {

// Families tried in order: the named face where it is installed, then its
// nearest free match. Call once the application has started.
QStringList familiesFor(Face face);

// The font for a control; `desktop` is the desktop's font for windows.
QFont fontFor(const FontChoice& choice, const QFont& desktop);

// Makes the free faces that the game carries inside it available where the
// system lacks them. Does nothing after the first call, nor in a build that
// carries none.
void carryMissingFaces();

} // namespace window
