#include "screen_look.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace playerview {

namespace {

QRgb rgbAt(const QImage& shot, QPoint p) {
    return shot.valid(p) ? (shot.pixel(p) & 0xFFFFFFu) : 0xFF000000u;
}

// Screens of fewer than 24 bits round colours; a few steps either way are
// the same colour to a player.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8 && (a >> 24) == (b >> 24);
}

bool rowCovered(int y) {
    return y == kStartLineRow || y == kFinishLineRow || y >= kFinishBand.y ||
           y < kStartLabel.y + kStartLabel.h;
}

bool columnCovered(int x) {
    return std::find(kLaneLineColumns.begin(), kLaneLineColumns.end(), x) != kLaneLineColumns.end();
}

// How much of `ink` a pixel holds over `background`: 0 none, 1 full.
std::vector<float> inkOf(const QImage& shot, QPoint origin, const Rect& area, QRgb background,
                         QRgb ink) {
    const double dr = qRed(ink) - qRed(background);
    const double dg = qGreen(ink) - qGreen(background);
    const double db = qBlue(ink) - qBlue(background);
    const double length = dr * dr + dg * dg + db * db;
    std::vector<float> result(static_cast<std::size_t>(area.w * area.h), 0.0f);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            const QRgb p = rgbAt(shot, origin + QPoint(area.x + x, area.y + y));
            const double t =
                ((qRed(p) - qRed(background)) * dr + (qGreen(p) - qGreen(background)) * dg +
                 (qBlue(p) - qBlue(background)) * db) /
                length;
            result[static_cast<std::size_t>(y * area.w + x)] =
                static_cast<float>(std::clamp(t, 0.0, 1.0));
        }
    }
    return result;
}

// How a candidate is drawn: in which face, and where across its area.
struct Drawn {
    bool serif = false;
    bool leftAligned = false;
};

QFont fontFor(int pixelSize, bool bold, QFont::HintingPreference hinting, Drawn how) {
    QFont font;
    if (how.serif) {
        font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        font.setStyleHint(QFont::Serif);
    } else {
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(hinting);
    return font;
}

// The text as this program's renderer draws it, as ink from 0 to 1.
std::vector<float> rendered(const QString& text, const Rect& area, int pixelSize, bool bold,
                            QFont::HintingPreference hinting, Drawn how) {
    QImage image(area.w, area.h, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QFont font = fontFor(pixelSize, bold, hinting, how);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, area.w, area.h),
                         (how.leftAligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop, text);
    }
    std::vector<float> result(static_cast<std::size_t>(area.w * area.h));
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            result[static_cast<std::size_t>(y * area.w + x)] =
                static_cast<float>(qGray(image.pixel(x, y))) / 255.0f;
        }
    }
    return result;
}

double energy(const std::vector<float>& v) {
    double sum = 0;
    for (float f : v) {
        sum += double(f) * double(f);
    }
    return sum;
}

// Normalised correlation of `b` moved by dx, dy against `a`.
double correlation(const std::vector<float>& a, const std::vector<float>& b, int w, int h, int dx,
                   int dy, double norm) {
    double sum = 0;
    for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
        const float* rowA = &a[static_cast<std::size_t>(y * w)];
        const float* rowB = &b[static_cast<std::size_t>((y - dy) * w)];
        for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x) {
            sum += double(rowA[x]) * double(rowB[x - dx]);
        }
    }
    return sum / norm;
}

std::vector<float> moved(const std::vector<float>& v, int w, int h, int dx, int dy) {
    std::vector<float> result(v.size(), 0.0f);
    for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
        for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x) {
            result[static_cast<std::size_t>(y * w + x)] =
                v[static_cast<std::size_t>((y - dy) * w + x - dx)];
        }
    }
    return result;
}

// Spreads each pixel over its neighbours (1 2 1 across and down): another
// renderer's hinting and antialiasing put a stroke's ink a pixel either way,
// or all in one pixel where this program's renderer spreads it over two.
std::vector<float> softened(const std::vector<float>& v, int w, int h) {
    const auto at = [&](const std::vector<float>& from, int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f
                                                  : from[static_cast<std::size_t>(y * w + x)];
    };
    std::vector<float> across(v.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            across[static_cast<std::size_t>(y * w + x)] =
                (at(v, x - 1, y) + 2 * at(v, x, y) + at(v, x + 1, y)) / 4;
        }
    }
    std::vector<float> result(v.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            result[static_cast<std::size_t>(y * w + x)] =
                (at(across, x, y - 1) + 2 * at(across, x, y) + at(across, x, y + 1)) / 4;
        }
    }
    return result;
}

// A candidate drawn where it matches the crop best.
struct Fit {
    double score = 0;       // normalised correlation with the (softened) crop there
    std::vector<float> ink; // its drawing at that place, in the crop's pixels, softened once more
    // How it was drawn there, so that a rival can be drawn the same way.
    int size = 0;
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
    int dx = 0;
    int dy = 0;
};

// Fonts differ a little between platforms: a pixel of size either way, the
// text a few pixels off where this program's renderer puts it, and glyphs
// hinted lightly (X, Wayland) or fully to the pixel grid (Windows, Wine).
// With `like`, only at its size and hinting, and with `atItsPlace` at its
// place too.
Fit bestFit(const std::vector<float>& seen, const QString& text, const Rect& area, int pixelSize,
            bool bold, Drawn how = {}, const Fit* like = nullptr, bool atItsPlace = false) {
    const double seenEnergy = energy(seen);
    double best = -1;
    std::vector<float> drawing;
    int bestDx = 0;
    int bestDy = 0;
    int bestSize = pixelSize;
    QFont::HintingPreference bestHinting = QFont::PreferDefaultHinting;
    for (const QFont::HintingPreference hinting :
         {QFont::PreferDefaultHinting, QFont::PreferFullHinting}) {
        for (int size = pixelSize - 1; size <= pixelSize + 1; ++size) {
            if (like && (size != like->size || hinting != like->hinting)) {
                continue;
            }
            std::vector<float> candidate =
                softened(rendered(text, area, size, bold, hinting, how), area.w, area.h);
            const double norm = std::sqrt(seenEnergy * energy(candidate));
            if (norm <= 0) {
                continue;
            }
            for (int dy = -4; dy <= 4; ++dy) {
                for (int dx = -10; dx <= 10; ++dx) {
                    if (like && atItsPlace && (dx != like->dx || dy != like->dy)) {
                        continue;
                    }
                    const double score = correlation(seen, candidate, area.w, area.h, dx, dy, norm);
                    if (score > best) {
                        best = score;
                        bestDx = dx;
                        bestDy = dy;
                        bestSize = size;
                        bestHinting = hinting;
                        drawing = candidate;
                    }
                }
            }
        }
    }
    if (best < 0) {
        return {0, std::vector<float>(seen.size(), 0.0f)};
    }
    return {best,     softened(moved(drawing, area.w, area.h, bestDx, bestDy), area.w, area.h),
            bestSize, bestHinting,
            bestDx,   bestDy};
}

// How much of the crop is drawing `a` rather than drawing `b`, 0 to 1: the
// crop fitted as a mix of the two (least squares), a's part of the mix.
// Two candidates that differ in one glyph of a line match the whole crop
// nearly alike, so a whole-line score barely tells them apart; in the mix,
// the glyphs they share explain the crop for both alike and cancel out, and
// only the ink where they differ decides. Darker or lighter ink scales both
// parts alike and leaves the share as it is.
double shareOf(const std::vector<float>& seen, const std::vector<float>& a,
               const std::vector<float>& b) {
    double aa = 0, ab = 0, bb = 0, as = 0, bs = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        aa += double(a[i]) * a[i];
        ab += double(a[i]) * b[i];
        bb += double(b[i]) * b[i];
        as += double(a[i]) * seen[i];
        bs += double(b[i]) * seen[i];
    }
    const double det = aa * bb - ab * ab;
    // Drawn alike (a text and the same with a space at its end): no telling.
    if (det <= 1e-9 * aa * bb) {
        return 0.5;
    }
    const double ofA = std::max(0.0, (as * bb - bs * ab) / det);
    const double ofB = std::max(0.0, (bs * aa - as * ab) / det);
    return ofA + ofB > 0 ? ofA / (ofA + ofB) : 0.5;
}

} // namespace

QString hex(QRgb rgb) {
    if (rgb >> 24) {
        return QStringLiteral("(outside the screenshot)");
    }
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QList<Mismatch> mismatches(const QImage& shot, QPoint origin, std::span<const Pixel> table) {
    QList<Mismatch> result;
    for (const Pixel& pixel : table) {
        const QPoint at(pixel.at.x, pixel.at.y);
        const QRgb seen = rgbAt(shot, origin + at);
        if (!near(seen, pixel.rgb)) {
            result.append({QString::fromLatin1(pixel.what.data(), qsizetype(pixel.what.size())), at,
                           pixel.rgb, seen});
        }
    }
    return result;
}

Located locate(const QImage& shot) {
    Located result;
    qsizetype fewest = qsizetype(kAlways.size()) + 1;
    for (int y = 0; y + kClientHeight <= shot.height(); ++y) {
        for (int x = 0; x + kClientWidth <= shot.width(); ++x) {
            // Most places fail at the first points; count only where it is cheap.
            int bad = 0;
            for (const Pixel& pixel : kAlways) {
                if (!near(rgbAt(shot, QPoint(x + pixel.at.x, y + pixel.at.y)), pixel.rgb) &&
                    ++bad >= fewest) {
                    break;
                }
            }
            if (bad == 0) {
                ++result.matches;
                result.origin = QPoint(x, y);
            } else if (bad < fewest) {
                fewest = bad;
                result.nearest = QPoint(x, y);
            }
        }
    }
    if (result.matches != 1) {
        if (result.matches > 1) {
            result.nearest = *result.origin;
        }
        result.origin.reset();
        result.missing = mismatches(shot, result.nearest, kAlways);
    }
    return result;
}

QImage carPicture(int lane) {
    const LaneView& view = kLanes.at(static_cast<std::size_t>(lane - 1));
    return QImage(QStringLiteral(":/assets/") +
                  QString::fromLatin1(view.carPicture.data(), qsizetype(view.carPicture.size())))
        .convertToFormat(QImage::Format_RGB32);
}

CarFit findCar(const QImage& shot, QPoint origin, int lane) {
    const LaneView& view = kLanes.at(static_cast<std::size_t>(lane - 1));
    const QImage car = carPicture(lane);
    CarFit best;
    // From the start down to where a car past the finish is nearly hidden.
    for (int top = 0; top <= kFinishBand.y - 16; ++top) {
        int visible = 0;
        int matched = 0;
        for (int y = 0; y < car.height(); ++y) {
            if (rowCovered(top + y)) {
                continue;
            }
            for (int x = 0; x < car.width(); ++x) {
                const QRgb want = car.pixel(x, y) & 0xFFFFFFu;
                // The black margins look like the track; only the car tells.
                if (want == 0 || columnCovered(view.carAtStart.x + x)) {
                    continue;
                }
                ++visible;
                matched += near(rgbAt(shot, origin + QPoint(view.carAtStart.x + x, top + y)), want);
            }
        }
        const double share = visible > 0 ? double(matched) / visible : 0.0;
        if (share > best.share) {
            best = {top, share};
        }
    }
    return best;
}

TextRead readText(const QImage& shot, QPoint origin, const Rect& area, QRgb background, QRgb ink,
                  int pixelSize, bool bold, const QStringList& candidates) {
    const std::vector<float> seen = inkOf(shot, origin, area, background, ink);
    TextRead result;
    // Less ink than a few pixels' worth: nothing is written there.
    double total = 0;
    for (float f : seen) {
        total += f;
    }
    if (total < 4.0 || candidates.isEmpty()) {
        return result;
    }
    // The place and the size are found on softened ink, the share on ink
    // softened once more: it rests on a few glyphs, where a pixel of shift
    // weighs most.
    const std::vector<float> soft = softened(seen, area.w, area.h);
    std::vector<Fit> fits;
    for (const QString& text : candidates) {
        fits.push_back(bestFit(soft, text, area, pixelSize, bold));
    }
    const std::vector<float> softer = softened(soft, area.w, area.h);
    // The reading is the candidate that holds the largest share of the crop
    // against its strongest rival; a candidate of the same text is no rival.
    const qsizetype n = candidates.size();
    for (qsizetype i = 0; i < n; ++i) {
        double worst = 1.0;
        int rival = -1;
        for (qsizetype j = 0; j < n; ++j) {
            if (candidates[j] == candidates[i]) {
                continue;
            }
            // The rival drawn at the candidate's size and hinting; where the
            // two take the same width (digits do), at the candidate's place
            // too, else at its own best. On a scaled or resampled screen each
            // may fit best a pixel apart or at another size, and the glyphs
            // they share would no longer cancel out.
            const Fit& fit = fits[std::size_t(i)];
            const QFontMetrics metrics(fontFor(fit.size, bold, fit.hinting, {}));
            const bool laidOutAlike = metrics.horizontalAdvance(candidates[i]) ==
                                      metrics.horizontalAdvance(candidates[j]);
            const Fit alike =
                bestFit(soft, candidates[j], area, pixelSize, bold, {}, &fit, laidOutAlike);
            const double share = shareOf(softer, fit.ink, alike.ink);
            // Among rivals it beats alike, the one nearest over the whole line.
            if (rival < 0 || share < worst ||
                (share == worst && fits[std::size_t(j)].score > fits[std::size_t(rival)].score)) {
                worst = share;
                rival = int(j);
            }
        }
        if (result.best < 0 || worst > result.share ||
            (worst == result.share && fits[std::size_t(i)].score > result.score)) {
            result.best = int(i);
            result.score = fits[std::size_t(i)].score;
            result.rival = rival;
            result.share = worst;
            result.rivalScore = rival >= 0 ? fits[std::size_t(rival)].score : 0.0;
        }
    }
    return result;
}

FaceRead readFace(const QImage& shot, QPoint origin, const Rect& area, QRgb background, QRgb ink,
                  int pixelSize, const QString& text, bool leftAligned) {
    const std::vector<float> seen = inkOf(shot, origin, area, background, ink);
    FaceRead result;
    double total = 0;
    for (float f : seen) {
        total += f;
    }
    if (total < 4.0) {
        return result;
    }
    result.written = true;
    // As readText: placed on softened ink, the share on ink softened again.
    const std::vector<float> soft = softened(seen, area.w, area.h);
    const Fit sans = bestFit(soft, text, area, pixelSize, false, {false, leftAligned});
    const Fit serif = bestFit(soft, text, area, pixelSize, false, {true, leftAligned});
    result.sansScore = sans.score;
    result.serifScore = serif.score;
    result.sansShare = shareOf(softened(soft, area.w, area.h), sans.ink, serif.ink);
    return result;
}

} // namespace playerview
