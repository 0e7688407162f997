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

QFont fontFor(const FontSpec& spec, const QFont& base) {
    if (spec.face == Face::WindowFont) {
        return base;
    }
    QFont font;
    font.setFamilies(familiesFor(spec.face));
    font.setStyleHint(spec.face == Face::Serif ? QFont::Serif : QFont::SansSerif);
    // Pixel sizes keep the point sizes of a 96 dpi screen whatever this one has.
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    return font;
}

} // namespace window
