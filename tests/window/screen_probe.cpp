// Starts the game on the current X display, waits for its window and checks
// the points every player sees, on the screen where the centred window must
// show them.

#include "screen_look.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

int mismatches(const QImage& screen, QPoint origin, bool report) {
    const QList<playerview::Mismatch> bad =
        playerview::mismatches(screen, origin, playerview::kAlways);
    if (report) {
        for (const playerview::Mismatch& m : bad) {
            std::fprintf(stderr, "%s: expected %s, seen %s\n", qPrintable(m.what),
                         qPrintable(playerview::hex(m.expected)),
                         qPrintable(playerview::hex(m.seen)));
        }
    }
    return int(bad.size());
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
    const QPoint centred((size.width() - playerview::kClientWidth) / 2,
                         (size.height() - playerview::kClientHeight) / 2);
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
