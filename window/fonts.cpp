#include "fonts.h"

namespace window {

QStringList familiesFor(Face face) {
    switch (face) {
    case Face::Sans:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
    case Face::Serif:
        return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
    case Face::WindowFont:
        break;
    }
    return {};
}

QFont fontFor(const FontChoice& choice, const QFont& base) {
    if (choice.face == Face::WindowFont) {
        return base;
    }
    QFont font;
    font.setFamilies(familiesFor(choice.face));
    font.setStyleHint(choice.face == Face::Serif ? QFont::Serif : QFont::SansSerif);
    // Pixel sizes keep the point sizes of a 96 dpi screen whatever this one has.
    font.setPixelSize(choice.pixelSize);
    font.setBold(choice.bold);
    return font;
}

} // namespace window
