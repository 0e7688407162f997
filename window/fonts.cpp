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

// A face the font database lacks costs every font lookup a walk through the
// whole font list, and the system's substitutes asked for it, before the next
// name is tried; a desktop with a few thousand fonts pays that at every
// control's font. So the named face comes first only where the database
// lists it (always on Windows); elsewhere the free face it falls back on is
// named alone, which is what would be drawn anyway: Qt tries the names given
// before any substitute. Unless the free face is missing too: then both
// stay, for the system's substitutes to choose from.
QStringList familiesFor(Face face) {
    struct Names {
        QString named;
        QString free;
    };
    const auto listed = [](const QString& family) {
        return !QFontDatabase::styles(family).isEmpty();
    };
    const auto existing = [&listed](const Names& names) {
        carryMissingFaces();
        if (listed(names.named) || !listed(names.free)) {
            return QStringList{names.named, names.free};
        }
        return QStringList{names.free};
    };
    switch (face) {
    case Face::Sans: {
        static const QStringList sans =
            existing({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
        return sans;
    }
    case Face::Serif: {
        static const QStringList serif =
            existing({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        return serif;
    }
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
