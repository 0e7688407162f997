// Starts the game on the current X display, waits for its window and checks
// a handful of pixels on the screen where the centred window must show them.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

struct Probe {
    const char* what;
    QPoint at; // in the window's client area
    QRgb colour;
};

const Probe kProbes[] = {
    {"lane 1 name box", {470, 220}, 0xFF0000},   {"lane 4 name box", {470, 316}, 0x00FF00},
    {"finish line", {20, 568}, 0xFF0000},        {"Finish label", {20, 580}, 0xFFC0C0},
    {"status line", {214, 66}, 0xC0C0FF},        {"divider", {200, 104}, 0xE0E0E0},
    {"window background", {250, 400}, 0x000000},
};

int mismatches(const QImage& screen, QPoint origin, bool report) {
    int bad = 0;
    for (const Probe& probe : kProbes) {
        const QRgb seen = screen.pixel(origin + probe.at) & 0xFFFFFF;
        if (seen != probe.colour) {
            ++bad;
            if (report) {
                std::fprintf(stderr, "%s: expected #%06X, seen #%06X\n", probe.what, probe.colour,
                             seen);
            }
        }
    }
    return bad;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_probe GAME\n");
        return 2;
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QString::fromLocal8Bit(argv[1]), {});
    if (!game.waitForStarted()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }

    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size();
    // Centred, with no window manager to add a frame; half a pixel may round
    // either way.
    const QPoint centred((size.width() - 495) / 2, (size.height() - 595) / 2);
    QPoint origin = centred;

    QImage image;
    int result = 1;
    for (int attempt = 0; attempt < 150; ++attempt) {
        image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        for (int dy = 0; dy <= 1 && result != 0; ++dy) {
            for (int dx = 0; dx <= 1 && result != 0; ++dx) {
                if (mismatches(image, centred + QPoint(dx, dy), false) == 0) {
                    origin = centred + QPoint(dx, dy);
                    result = 0;
                }
            }
        }
        if (result == 0) {
            break;
        }
        QThread::msleep(100);
    }
    if (result != 0) {
        mismatches(image, origin, true);
        if (argc > 2) {
            image.save(QString::fromLocal8Bit(argv[2]));
        }
    }
    game.terminate();
    game.waitForFinished(5000);
    return result;
}
