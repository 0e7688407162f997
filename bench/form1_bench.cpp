// Drives a real Form1 in this process and measures what only the inside can
// see: the race tick's period, what each tick paints, how soon the status
// line shows the winner, and the finishing tick with very long names.
// Prints one "figure value" line per sample.

#include "form1.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

using window::Form1;

namespace {

constexpr int kRaces = 2;
constexpr int kStatusRounds = 100;
constexpr int kLongNameRounds = 24;
constexpr qsizetype kLongName = 100000;
constexpr float kJustShort = 7559.0f; // any step reaches the threshold

qint64 area(const QRegion& region) {
    qint64 sum = 0;
    for (const QRect& rect : region) {
        sum += qint64(rect.width()) * rect.height();
    }
    return sum;
}

void waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Watches every paint of the window and its controls, and every race tick.
// Counts the window's paints that cover it whole.
class WholePaints final : public QObject {
public:
    WholePaints(QWidget& window, int& count) : QObject(&window), window_(window), count_(count) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint &&
            QRegion(window_.rect())
                .subtracted(static_cast<QPaintEvent*>(event)->region())
                .isEmpty()) {
            ++count_;
        }
        return false;
    }

private:
    QWidget& window_;
    int& count_;
};

class Recorder final : public QObject {
public:
    explicit Recorder(Form1& form) : form_(form) {
        clock_.start();
        form.installEventFilter(this);
        for (QWidget* child : form.findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
        status_ = form.findChild<QLabel*>(QStringLiteral("Label7"));
        // Connected after Form1's own slot, so it runs when the tick is done.
        connect(form.timer1(), &QTimer::timeout, this, &Recorder::afterTick);
        rememberCars();
    }

    qint64 now() const { return clock_.nsecsElapsed(); }

    // Race ticks.
    std::vector<qint64> periods;
    std::vector<qint64> tickArea;  // painted between a tick and the next
    std::vector<qint64> tickBound; // every control's share of the cars' old and new places
    qint64 lastTick = -1;
    bool racing = false;
    int layoutRequests = 0; // asked of the window or a control during a race

    // Finishing tick to the status line painted with the win text.
    qint64 finishedAt = -1;
    qint64 statusShownAt = -1;
    QString winText;

    qint64 painted = 0; // area painted since it was last cleared

    void rememberCars() {
        for (int lane = 1; lane <= 4; ++lane) {
            oldCars_[static_cast<std::size_t>(lane - 1)] = carRect(lane);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && racing) {
            ++layoutRequests;
        }
        if (event->type() == QEvent::Paint) {
            painted += area(static_cast<QPaintEvent*>(event)->region());
            if (watched == status_ && finishedAt >= 0 && statusShownAt < 0 &&
                status_->text() == winText) {
                statusShownAt = now();
            }
        }
        return false;
    }

private:
    QRect carRect(int lane) const {
        static const char* const kCars[] = {"Image1", "Image2", "Image3", "Image4"};
        return form_.findChild<QWidget*>(QLatin1String(kCars[lane - 1]))->geometry();
    }

    void afterTick() {
        const qint64 at = now();
        const bool finished = !form_.timer1()->isActive();
        if (finished) {
            finishedAt = at;
        }
        if (!racing) {
            return;
        }
        if (lastTick >= 0) {
            periods.push_back(at - lastTick);
            // What the previous tick painted; the one that finished a race
            // also writes the greeting and is left out.
            tickArea.push_back(painted);
            tickBound.push_back(pendingBound_);
        }
        lastTick = at;
        painted = 0;

        QRegion places;
        for (int lane = 1; lane <= 4; ++lane) {
            places += oldCars_[static_cast<std::size_t>(lane - 1)];
            places += carRect(lane);
        }
        rememberCars();
        pendingBound_ = area(places); // the window's own background
        for (const QWidget* child : form_.findChildren<QWidget*>()) {
            if (child->isVisible()) {
                const QRect rect(child->mapTo(&form_, QPoint(0, 0)), child->size());
                pendingBound_ += area(places.intersected(rect));
            }
        }
        if (finished) {
            racing = false;
        }
    }

    Form1& form_;
    QElapsedTimer clock_;
    QLabel* status_ = nullptr;
    std::array<QRect, 4> oldCars_{};
    qint64 pendingBound_ = 0;
};

// All threads of the process: Qt's painting may hand work to a thread pool.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void print(const char* figure, double value) {
    std::printf("%s %.4f\n", figure, value);
}

void races(Form1& form, Recorder& recorder) {
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    for (int race = 0; race < kRaces; ++race) {
        form.command2Click();
        spin(200);
        recorder.rememberCars();
        recorder.lastTick = -1;
        recorder.racing = true;
        start->click();
        waitUntil([&] { return !recorder.racing; }, 60000);
        // The announcer writes the same win text every 10 ms from here on:
        // none of it may paint anything.
        spin(100);
        recorder.painted = 0;
        spin(500);
        print("announcer_same_text_area_px", static_cast<double>(recorder.painted));
    }
    print("race_layout_requests", recorder.layoutRequests);
    for (std::size_t i = 0; i < recorder.periods.size(); ++i) {
        print("tick_period_ms", static_cast<double>(recorder.periods[i]) / 1e6);
        print("tick_area_px", static_cast<double>(recorder.tickArea[i]));
        print("tick_bound_px", static_cast<double>(recorder.tickBound[i]));
        print("tick_area_ratio", static_cast<double>(recorder.tickArea[i]) /
                                     static_cast<double>(recorder.tickBound[i]));
    }
}

void statusLatency(Form1& form, Recorder& recorder) {
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    recorder.winText = QStringLiteral("LANE 4 WINS");
    for (int round = 0; round < kStatusRounds; ++round) {
        form.command2Click();
        for (int lane = 1; lane <= 4; ++lane) {
            form.setCarTop(lane, kJustShort);
        }
        // Start at a random point of the announcer's period.
        spin(20 + QRandomGenerator::global()->bounded(10));
        recorder.finishedAt = -1;
        recorder.statusShownAt = -1;
        start->click();
        waitUntil([&] { return recorder.statusShownAt >= 0; }, 5000);
        print("status_latency_ms",
              static_cast<double>(recorder.statusShownAt - recorder.finishedAt) / 1e6);
    }
}

QString longName(int lane) {
    // Lane 1's is one unbroken word, the others words of a few letters.
    QString name;
    name.reserve(kLongName);
    auto* random = QRandomGenerator::global();
    while (name.size() < kLongName) {
        if (lane > 1 && !name.isEmpty() && random->bounded(6) == 0) {
            name += QLatin1Char(' ');
        } else {
            name += QChar(u'a' + random->bounded(26));
        }
    }
    return name;
}

void longNames(Form1& form, Recorder& recorder) {
    for (int lane = 1; lane <= 4; ++lane) {
        form.setNameText(lane, longName(lane).toStdString());
    }
    form.repaint();
    for (int round = 0; round < kLongNameRounds; ++round) {
        // A different winner each round, so the greeting always changes.
        const int winner = round % 4 + 1;
        const bool wholeWindow = round % 8 >= 4;
        form.command2Click();
        form.setCarTop(winner, kJustShort);
        spin(20);
        form.repaint();
        recorder.painted = 0;
        QElapsedTimer clock;
        clock.start();
        form.timer1Timer();
        if (wholeWindow) {
            // As when the window is uncovered: every control paints.
            form.repaint();
        } else {
            // What the tick itself asked to be painted.
            QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (recorder.painted == 0) {
            std::fprintf(stderr, "form1_bench: the finishing tick painted nothing\n");
        }
        print(wholeWindow ? "long_names_window_ms" : "long_names_ms", ms);
    }
}

// Ticks and their paints back to back, with nothing else in between: what a
// profiler should look at (valgrind --tool=callgrind
// --toggle-collect='*paintedTicks*').
[[gnu::noinline]] void paintedTicks(Form1& form, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        form.timer1Timer();
        QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A steady text cursor: its blinking would paint in the name box between
    // ticks and say nothing about the race.
    QApplication::setCursorFlashTime(0);

    // One part alone, by name, for a profiler.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The profiled ticks take their steps from a counter, the same in every run.
    std::uint64_t counter = 0;
    Form1 form(only == u"ticks" ? race::StepGenerator([&counter] { return counter += 7919; })
                                : race::StepGenerator{});
    // The window paints itself whole as it first shows and once more a
    // moment later, on X (app::showAtStartUp); what is measured comes after.
    int wholePaints = 0;
    WholePaints wholePaintCounter(form, wholePaints);
    app::showAtStartUp(form);
    waitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, 10000);
    waitUntil([&] { return wholePaints >= 2; }, 10000);
    spin(300);

    Recorder recorder(form);
    std::printf("info_qt %s\n", qVersion());
    std::printf("info_platform %s\n", qPrintable(QGuiApplication::platformName()));
    if (only == u"ticks") {
        // 70 ticks of at most 100 twips stay short of the finish.
        double cpuMs = 0;
        for (int round = 0; round < 4; ++round) {
            form.command2Click();
            QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
            const double before = processCpuMs();
            paintedTicks(form, 70);
            cpuMs += processCpuMs() - before;
        }
        print("painted_tick_cpu_us", cpuMs * 1000 / 280);
        return 0;
    }
    if (only.isEmpty() || only == u"races") {
        races(form, recorder);
    }
    if (only.isEmpty() || only == u"status") {
        statusLatency(form, recorder);
    }
    if (only.isEmpty() || only == u"long") {
        longNames(form, recorder);
    }
    return 0;
}
