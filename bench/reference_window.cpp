// The yardstick: an empty Qt Widgets window of the game's client size, and,
// built with QUORVANE_REF_TIMERS, the same window with the game's two precise
// timers running and doing nothing.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(495, 595);
#ifdef QUORVANE_REF_TIMERS
    QTimer fast;
    QTimer slow;
    for (auto [timer, ms] : {std::pair{&fast, 10}, std::pair{&slow, 100}}) {
        timer->setTimerType(Qt::PreciseTimer);
        // A connected slot, so that every firing costs a signal emission.
        QObject::connect(timer, &QTimer::timeout, &window, [] {});
        timer->start(ms);
    }
#endif
    window.show();
    return QApplication::exec();
}
