#include "screen_look.h"

#include <QFont>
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

std::vector<float> rendered(const QString& text, const Rect& area, int pixelSize, bool bold) {
    QImage image(area.w, area.h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, area.w, area.h), Qt::AlignHCenter | Qt::AlignTop, text);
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

// Best normalised correlation of `b` shifted against `a`.
double bestCorrelation(const std::vector<float>& a, const std::vector<float>& b, int w, int h) {
    const double norm = std::sqrt(energy(a) * energy(b));
    if (norm <= 0) {
        return 0;
    }
    double best = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            double sum = 0;
            for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
                const float* rowA = &a[static_cast<std::size_t>(y * w)];
                const float* rowB = &b[static_cast<std::size_t>((y - dy) * w)];
                for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x) {
                    sum += double(rowA[x]) * double(rowB[x - dx]);
                }
            }
            best = std::max(best, sum / norm);
        }
    }
    return best;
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
    if (total < 4.0) {
        return result;
    }
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        double score = 0;
        // Fonts differ a little between platforms: a pixel either way.
        for (int size = pixelSize - 1; size <= pixelSize + 1; ++size) {
            score = std::max(score, bestCorrelation(seen, rendered(candidates[i], area, size, bold),
                                                    area.w, area.h));
        }
        if (score > result.score) {
            result.runnerUp = result.score;
            result.score = score;
            result.best = int(i);
        } else if (score > result.runnerUp) {
            result.runnerUp = score;
        }
    }
    return result;
}

} // namespace playerview
