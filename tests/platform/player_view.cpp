// player_view: checks a screenshot, taken with the platform's own tool,
// against what a player must see of the game's window.
//
//   player_view locate SHOT.png              prints the client area's origin "X Y"
//   player_view check SHOT.png [X Y]         the waiting window: every point,
//                                            cars at the start, status line
//   player_view finished SHOT.png N1 N2 N3 N4 [X Y]
//                                            a finished race: the winning lane
//                                            read off the cars, the status line
//                                            and the greeting naming it
//   player_view cars SHOT.png [X Y]          prints "LANE TOP SHARE" per car
//   player_view points                       prints "NAME X Y" per click point
//   player_view point NAME [X Y]             prints one click point, moved by X Y
//   player_view faces SHOT.png N1 N2 N3 N4 [X Y]
//                                            the texts in the window's own font
//                                            ("The Winner is:", the names typed)
//                                            read in sans, not in a serif
//   player_view identity                     prints the game's names and size,
//                                            "KEY=VALUE" per line
//
// Exit status 0 when the screenshot shows what it must, 1 when it does not
// (with what differs on standard error), 2 for a wrong command line or an
// unreadable screenshot.

#include "screen_look.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace playerview;

namespace {

QString qs(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

void complain(const QString& text) {
    std::fputs(qPrintable(QStringLiteral("player_view: ") + text + QLatin1Char('\n')), stderr);
}

[[noreturn]] void usage() {
    std::fputs("usage: player_view locate SHOT.png\n"
               "       player_view check SHOT.png [X Y]\n"
               "       player_view finished SHOT.png NAME1 NAME2 NAME3 NAME4 [X Y]\n"
               "       player_view cars SHOT.png [X Y]\n"
               "       player_view points\n"
               "       player_view point NAME [X Y]\n"
               "       player_view faces SHOT.png NAME1 NAME2 NAME3 NAME4 [X Y]\n"
               "       player_view identity\n",
               stderr);
    std::exit(2);
}

int number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < -100000 || value > 100000) {
        usage();
    }
    return int(value);
}

QImage load(const char* path) {
    QImage shot(QString::fromLocal8Bit(path));
    if (shot.isNull()) {
        complain(QStringLiteral("cannot read the screenshot %1").arg(QString::fromLocal8Bit(path)));
        std::exit(2);
    }
    return shot.convertToFormat(QImage::Format_RGB32);
}

void report(const QList<Mismatch>& list) {
    for (const Mismatch& m : list) {
        complain(QStringLiteral("  %1 at %2,%3: expected %4, seen %5")
                     .arg(m.what)
                     .arg(m.at.x())
                     .arg(m.at.y())
                     .arg(hex(m.expected), hex(m.seen)));
    }
}

// The origin given on the command line (args[at], args[at + 1]) or found.
QPoint originOf(const QImage& shot, int argc, char* argv[], int at) {
    if (argc == at + 2) {
        return QPoint(number(argv[at]), number(argv[at + 1]));
    }
    if (argc != at) {
        usage();
    }
    const Located found = locate(shot);
    if (!found.origin) {
        if (found.matches > 1) {
            complain(QStringLiteral("the window's points match at %1 places").arg(found.matches));
        } else {
            complain(QStringLiteral("no game window in the screenshot; nearest place %1,%2, "
                                    "where %3 of %4 points differ:")
                         .arg(found.nearest.x())
                         .arg(found.nearest.y())
                         .arg(found.missing.size())
                         .arg(kAlways.size()));
            report(found.missing);
        }
        std::exit(1);
    }
    return *found.origin;
}

QStringList statusTexts() {
    QStringList texts{qs(kStillRunning)};
    for (int lane = 1; lane <= 4; ++lane) {
        texts << QString::fromLatin1(winText(lane).data());
    }
    return texts;
}

// The status line's text among "RACE IS STILL RUNNING" and the win texts.
TextRead readStatus(const QImage& shot, QPoint origin) {
    return readText(shot, origin, kStatusInside, kStatusBackground, kStatusText, kStatusPixelSize,
                    false, statusTexts());
}

QString described(const TextRead& read, const QStringList& candidates) {
    if (read.best < 0) {
        return QStringLiteral("nothing");
    }
    if (read.rival < 0) {
        return QStringLiteral("\"%1\" (match %2)")
            .arg(candidates[read.best])
            .arg(read.score, 0, 'f', 3);
    }
    return QStringLiteral("\"%1\" (match %2; next \"%3\" %4; where they differ %5 to %6)")
        .arg(candidates[read.best])
        .arg(read.score, 0, 'f', 3)
        .arg(candidates[read.rival])
        .arg(read.rivalScore, 0, 'f', 3)
        .arg(read.share, 0, 'f', 3)
        .arg(1.0 - read.share, 0, 'f', 3);
}

// A reading counts when the text matches well and, where it differs from
// every other candidate, the crop clearly holds its glyphs and not theirs:
// at least 7 parts in 10. A look shrunk from a fractional scale keeps only
// some of the pixels where "1" and "4" differ: "LANE 1 WINS" at 1.625 reads
// 0.747 against "LANE 4 WINS"; a wrong reading stays under a half.
bool reads(const TextRead& read, const QStringList& candidates, const QString& expected) {
    return read.best >= 0 && candidates[read.best] == expected && read.score >= 0.7 &&
           read.share >= 0.7;
}

// The points that hold whatever the race is doing; what differs is reported.
bool pointsHold(const QImage& shot, QPoint origin) {
    const QList<Mismatch> bad = mismatches(shot, origin, kAlways);
    if (bad.isEmpty()) {
        return true;
    }
    complain(QStringLiteral("%1 points differ:").arg(bad.size()));
    report(bad);
    return false;
}

// A car counts as drawn whole where this share of its visible pixels match.
// A car torn by a stale repaint matches about half; a look shrunk from a
// fractional scale drops some pixels of a whole one: at 1.625, a car at the
// finish with few rows showing matched 89%.
constexpr double kCarWhole = 0.85;

int check(const QImage& shot, QPoint origin) {
    bool ok = pointsHold(shot, origin);
    for (int lane = 1; lane <= 4; ++lane) {
        const CarFit car = findCar(shot, origin, lane);
        if (car.share < kCarWhole || car.top != 0) {
            complain(QStringLiteral("lane %1's car is not at the start: best fit row %2, %3% "
                                    "of it matching")
                         .arg(lane)
                         .arg(car.top)
                         .arg(qRound(car.share * 100)));
            ok = false;
        }
    }
    const TextRead status = readStatus(shot, origin);
    if (!reads(status, statusTexts(), qs(kStillRunning))) {
        complain(QStringLiteral("the status line reads %1, not \"%2\"")
                     .arg(described(status, statusTexts()), qs(kStillRunning)));
        ok = false;
    }
    const TextRead greeting = readText(shot, origin, kGreetingAboveDivider, 0x000000, kGreetingText,
                                       kGreetingPixelSize, true, {qs(kGreetingStart)});
    if (greeting.best >= 0) {
        complain(QStringLiteral("the congratulation line is not empty"));
        ok = false;
    }
    if (ok) {
        say(QStringLiteral("waiting window at %1 %2: %3 points, four cars at the start, "
                           "status %4, no greeting")
                .arg(origin.x())
                .arg(origin.y())
                .arg(kAlways.size())
                .arg(described(status, statusTexts())));
    }
    return ok ? 0 : 1;
}

int finished(const QImage& shot, QPoint origin, const QStringList& names) {
    bool ok = pointsHold(shot, origin);
    int winner = 0;
    QStringList tops;
    for (int lane = 1; lane <= 4; ++lane) {
        const CarFit car = findCar(shot, origin, lane);
        if (car.share < kCarWhole) {
            complain(QStringLiteral("lane %1's car is nowhere whole: best fit row %2, %3% "
                                    "of it matching")
                         .arg(lane)
                         .arg(car.top)
                         .arg(qRound(car.share * 100)));
            ok = false;
        } else if (car.top >= kFinishTopRow) {
            winner = lane;
        }
        tops << QString::number(car.top);
    }
    if (winner == 0) {
        complain(QStringLiteral("no car has reached the finish (car tops at rows %1; the "
                                "finish is row %2)")
                     .arg(tops.join(QLatin1Char(' ')))
                     .arg(kFinishTopRow));
        return 1;
    }
    const TextRead status = readStatus(shot, origin);
    if (!reads(status, statusTexts(), statusTexts()[winner])) {
        complain(QStringLiteral("lane %1's car won, but the status line reads %2")
                     .arg(winner)
                     .arg(described(status, statusTexts())));
        ok = false;
    }
    QStringList greetings;
    for (const QString& name : names) {
        greetings << qs(kGreetingStart) + name;
    }
    const TextRead greeting = readText(shot, origin, kGreetingAboveDivider, 0x000000, kGreetingText,
                                       kGreetingPixelSize, true, greetings);
    // Players of the same name cannot be told apart, and need not be.
    const QString& expected = greetings[winner - 1];
    const bool greeted = reads(greeting, greetings, expected);
    if (!greeted) {
        complain(QStringLiteral("lane %1's car won, but the congratulation line reads %2, "
                                "not \"%3\"")
                     .arg(winner)
                     .arg(described(greeting, greetings), expected));
        ok = false;
    }
    if (ok) {
        say(QStringLiteral("lane %1 wins: cars at rows %2; status %3; greeting %4")
                .arg(winner)
                .arg(tops.join(QLatin1Char(' ')), described(status, statusTexts()),
                     described(greeting, greetings)));
    }
    return ok ? 0 : 1;
}

// Whether the texts in the window's own font show in sans: "The Winner is:"
// and the four names, each drawn in sans and in a serif and the crop's
// glyphs weighed between the two. A short name in another sans face than
// the one drawn leans only a little to sans: each text must lean to it, and
// all of them together clearly.
int faces(const QImage& shot, QPoint origin, const QStringList& names) {
    struct Text {
        QString what, text;
        Rect area;
        QRgb background, ink;
        bool left;
    };
    QList<Text> texts{{QStringLiteral("the caption above the status line"), qs(kWinnerIs),
                       kWinnerIsLabel, 0x000000, kWinnerIsText, false}};
    for (int lane = 1; lane <= 4; ++lane) {
        const auto i = std::size_t(lane - 1);
        texts.append({QStringLiteral("lane %1's name").arg(lane), names[int(i)], kNameText[i],
                      kLanes[i].colour, kNameInk, true});
    }
    bool ok = true;
    QStringList seen;
    double shares = 0;
    for (const Text& t : texts) {
        const FaceRead read =
            readFace(shot, origin, t.area, t.background, t.ink, kDesktopPixelSize, t.text, t.left);
        const QString how = QStringLiteral("\"%1\": sans %2, serif %3, sans's share %4")
                                .arg(t.text)
                                .arg(read.sansScore, 0, 'f', 3)
                                .arg(read.serifScore, 0, 'f', 3)
                                .arg(read.sansShare, 0, 'f', 3);
        if (!read.written) {
            complain(QStringLiteral("%1 shows nothing").arg(t.what));
            ok = false;
        } else if (read.sansScore < 0.7 || read.sansShare < 0.5) {
            complain(QStringLiteral("%1 is not in sans: %2").arg(t.what, how));
            ok = false;
        }
        shares += read.sansShare;
        seen << how;
    }
    if (ok && shares / double(texts.size()) < 0.75) {
        complain(QStringLiteral("the texts in the window's font are not clearly in sans: %1")
                     .arg(seen.join(QStringLiteral("; "))));
        ok = false;
    }
    if (ok) {
        say(QStringLiteral("in sans: %1").arg(seen.join(QStringLiteral("; "))));
    }
    return ok ? 0 : 1;
}

// The value of KEY in the desktop entry's main group, empty without one.
QString desktopEntryValue(const QString& key) {
    QFile entry(qs(kDesktopEntry));
    if (kDesktopEntry.empty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    const QString prefix = key + QLatin1Char('=');
    bool inMain = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QStringLiteral("[Desktop Entry]");
        } else if (inMain && line.startsWith(prefix)) {
            return line.mid(prefix.size());
        }
    }
    return {};
}

// The names the game goes by, for scripts to compare what a platform shows
// with: the build's, and the window class as the launcher entry names it.
void identity() {
    const std::pair<const char*, QString> values[] = {
        {"name", qs(kName)},
        {"title", qs(kTitle)},
        {"version", qs(kVersion)},
        {"app_id", qs(kAppId)},
        {"desktop_entry", qs(kDesktopEntry)},
        {"wm_class", desktopEntryValue(QStringLiteral("StartupWMClass"))},
        {"width", QString::number(kClientWidth)},
        {"height", QString::number(kClientHeight)},
    };
    for (const auto& [name, value] : values) {
        say(QString::fromLatin1(name) + QLatin1Char('=') + value);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Reading pictures and drawing candidate texts needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        usage();
    }
    const std::string command = argv[1];
    if (command == "points" && argc == 2) {
        for (const Click& click : kClicks) {
            say(QStringLiteral("%1 %2 %3").arg(qs(click.name)).arg(click.at.x).arg(click.at.y));
        }
        return 0;
    }
    if (command == "identity" && argc == 2) {
        identity();
        return 0;
    }
    if (command == "point" && (argc == 3 || argc == 5)) {
        const QPoint shift = argc == 5 ? QPoint(number(argv[3]), number(argv[4])) : QPoint();
        for (const Click& click : kClicks) {
            if (click.name == argv[2]) {
                say(QStringLiteral("%1 %2")
                        .arg(shift.x() + click.at.x)
                        .arg(shift.y() + click.at.y));
                return 0;
            }
        }
        complain(QStringLiteral("no click point named %1").arg(QString::fromLocal8Bit(argv[2])));
        return 2;
    }
    if (argc < 3) {
        usage();
    }
    const QImage shot = load(argv[2]);
    if (command == "locate" && argc == 3) {
        const QPoint origin = originOf(shot, argc, argv, 3);
        say(QStringLiteral("%1 %2").arg(origin.x()).arg(origin.y()));
        return 0;
    }
    if (command == "check") {
        return check(shot, originOf(shot, argc, argv, 3));
    }
    if (command == "cars") {
        const QPoint origin = originOf(shot, argc, argv, 3);
        for (int lane = 1; lane <= 4; ++lane) {
            const CarFit car = findCar(shot, origin, lane);
            say(QStringLiteral("%1 %2 %3").arg(lane).arg(car.top).arg(car.share, 0, 'f', 3));
        }
        return 0;
    }
    if (command == "finished" && argc >= 7) {
        QStringList names;
        for (int i = 3; i < 7; ++i) {
            names << QString::fromLocal8Bit(argv[i]);
        }
        return finished(shot, originOf(shot, argc, argv, 7), names);
    }
    if (command == "faces" && argc >= 7) {
        QStringList names;
        for (int i = 3; i < 7; ++i) {
            names << QString::fromLocal8Bit(argv[i]);
        }
        return faces(shot, originOf(shot, argc, argv, 7), names);
    }
    usage();
}
