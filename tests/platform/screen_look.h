#pragma once

// Reading a screenshot against what a player must see (player_view.h): where
// the window is, which points differ, where each car stands, which of a few
// candidate texts a line of the window shows.

#include "player_view.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace playerview {

struct Mismatch {
    QString what;
    QPoint at; // in the client area
    QRgb expected, seen;
};

// The points of `table` that do not show their colour with the client area
// at `origin`. Points outside the image count as mismatches.
QList<Mismatch> mismatches(const QImage& shot, QPoint origin, std::span<const Pixel> table);

struct Located {
    std::optional<QPoint> origin; // set when exactly one place matches
    int matches = 0;              // how many places match every point
    QPoint nearest;               // else: the place with the fewest mismatches
    QList<Mismatch> missing;      // and what differs there
};

// Searches the whole screenshot for the client area, by kAlways.
Located locate(const QImage& shot);

struct CarFit {
    int top = 0;        // row of the car picture's top edge, in the client area
    double share = 0.0; // share of the car's visible coloured pixels that match
};

// Where lane `lane`'s car stands, found by its picture within its lane.
CarFit findCar(const QImage& shot, QPoint origin, int lane);

// The car pictures, as the game shows them.
QImage carPicture(int lane);

struct TextRead {
    int best = -1;           // index into the candidates, -1 when nothing is written
    double score = 0.0;      // normalised match of the best candidate over the whole line, 0 to 1
    int rival = -1;          // the other candidate nearest to it, -1 when there is none
    double rivalScore = 0.0; // the rival's match over the whole line
    double share = 0.0;      // of the crop as a mix of the best and its rival, the best's part:
                             // 1 when only the best's own glyphs are there, 0.5 undecided
};

// Which candidate text a label shows. Each candidate is drawn in the label's
// font and matched to the crop's ink over small shifts; between two
// candidates, the one whose own glyphs (where their drawings differ) the crop
// holds wins.
TextRead readText(const QImage& shot, QPoint origin, const Rect& area, QRgb background, QRgb ink,
                  int pixelSize, bool bold, const QStringList& candidates);

struct FaceRead {
    bool written = false;   // false when the area holds no ink
    double sansScore = 0.0; // normalised match of the text drawn in sans, 0 to 1
    double serifScore = 0.0;
    double sansShare = 0.5; // of the crop as a mix of the two drawings, the sans one's part
};

// Which face a known text is drawn in: the text drawn in sans and in serif,
// each fitted to the crop, and the crop fitted as a mix of the two. Where
// the text is left-aligned in its area rather than centred, say so.
FaceRead readFace(const QImage& shot, QPoint origin, const Rect& area, QRgb background, QRgb ink,
                  int pixelSize, const QString& text, bool leftAligned);

QString hex(QRgb rgb);

} // namespace playerview
