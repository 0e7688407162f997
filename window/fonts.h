#pragma once

// The fonts the window names, resolved to the nearest installed faces.

#include "control_table.h"

#include <QFont>
#include <QStringList>

namespace window {

// Families tried in order: the named face, then its nearest free match.
QStringList familiesFor(Face face);

// The font for a control; `base` is the window's own font.
QFont fontFor(const FontChoice& choice, const QFont& base);

} // namespace window
