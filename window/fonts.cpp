/*
 * Turns a control's font choice into a QFont and registers bundled faces that the font database
 * lacks. fontFor takes its family list from familiesFor, whose second entries are the families
 * that carryMissingFaces registers, so that call has to come first where the system has neither
 * family.
 */
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace window {

namespace {

struct CarriedFace {
    const char* resource;
    const char* family;
    const char* style;
};

// The faces and weights the control table uses.
constexpr CarriedFace kCarriedFaces[] = {
    {":/fonts/LiberationSans-Regular.ttf", "Liberation Sans", "Regular"},
    {":/fonts/LiberationSans-Bold.ttf", "Liberation Sans", "Bold"},
    {":/fonts/LiberationSerif-Regular.ttf", "Liberation Serif", "Regular"},
};

} // namespace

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

QFont fontFor(const FontChoice& choice, const QFont& desktop) {
    QFont font = desktop;
    if (choice.face != Face::WindowFont) {
        // A named face starts from the application's default font, so nothing of `desktop` carries
        // over.
        font = QFont();
        font.setFamilies(familiesFor(choice.face));
        font.setStyleHint(choice.face == Face::Serif ? QFont::Serif : QFont::SansSerif);
    }
    // Pixel sizes keep the point sizes of a 96 dpi screen whatever this one has.
    font.setPixelSize(choice.pixelSize);
    font.setBold(choice.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void carryMissingFaces() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the loop, so a face that fails to load is not tried again.
    done = true;
    for (const CarriedFace& face : kCarriedFaces) {
        const QString resource = QString::fromLatin1(face.resource);
        // Matched by family and style: with Liberation Sans Regular installed but not Bold, only
        // Bold is added.
        if (!QFile::exists(resource) || QFontDatabase::styles(QString::fromLatin1(face.family))
                                            .contains(QString::fromLatin1(face.style))) {
            continue;
        }
        QFontDatabase::addApplicationFont(resource);
    }
}

} // namespace window
