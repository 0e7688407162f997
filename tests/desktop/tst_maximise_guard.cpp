// The maximise guard against what real window managers send on a maximise,
// replayed at several speeds on a clock of the test's own, and the guard on
// a real window.

#include "maximise_guard.h"
#include "unmaximiser.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <deque>
#include <functional>
#include <map>

using desktop::MaximiseGuard;
using Ask = MaximiseGuard::Ask;

namespace {

// One thing a manager does to the window: moves it, gives it a size, sets or
// takes away the maximised state, or lets time pass.
struct Step {
    enum Kind { Move, Size, Maximised, Wait } kind;
    QPoint point; // Move: the place; Size: width and height; Wait: x ms
    bool maximised = false;
};
Step moveTo(int x, int y) {
    return {Step::Move, {x, y}};
}
Step sizeTo(int w, int h) {
    return {Step::Size, {w, h}};
}
Step maximised(bool on) {
    return {Step::Maximised, {}, on};
}
Step wait(int ms) {
    return {Step::Wait, {ms, 0}};
}
using Steps = std::vector<Step>;

// What a manager does with the game's requests, after the gap: carries them
// out, and then perhaps something of its own.
enum class Reply {
    Obeys,
    // After every request, the maximise again (the steps of the maximise).
    Regrows,
    // After every place asked for, the corner again.
    CornerAfterEvery,
    // After the first place asked for, once more into the corner.
    CornerOnce,
    // While the window is maximised, a place asked for moves it and keeps
    // the maximised size.
    MovesOnlyWhileMaximised,
    // Holds the window maximised without saying so: every place asked for
    // puts it back into the corner, until a restore is asked for, which puts
    // it back where it was.
    HeldUntilRestored,
    // A Wayland compositor: the window given its size, and on a restore its
    // own again; or one that holds the window maximised.
    Compositor,
    CompositorHolds,
};

struct Manager {
    QRect home;     // where the window stands when the maximise begins
    Steps maximise; // what the manager sends, a gap apart
    Reply reply;
    QPoint corner;  // for CornerAfterEvery and CornerOnce
    QSize maxSize;  // for the compositors
    bool lendsSize; // Wayland
};

struct Outcome {
    QRect geometry;
    bool maximised = false;
    bool fixed = true;
    int requests = 0;
    MaximiseGuard::State state = MaximiseGuard::State::Normal;
    qint64 quietAfterMs = 0; // from the maximise's start to the guard's last deadline
};

// A window system on the test's clock: every report and request at its time,
// in the order made.
class Replay {
public:
    Replay(const Manager& manager, int gapMs)
        : manager_(manager), gap_(gapMs), guard_(manager.home, manager.lendsSize),
          geometry_(manager.home) {}

    Outcome run() {
        const qint64 start = 60'000; // long after the window was made
        qint64 at = start;
        for (const Step& step : manager_.maximise) {
            if (step.kind == Step::Wait) {
                at += step.point.x();
                continue;
            }
            later(at, [this, step] { apply(step); });
            at += gap_;
        }
        while (!queue_.empty() && queue_.begin()->first.first < start + 600'000) {
            auto first = queue_.begin();
            now_ = first->first.first;
            const auto action = first->second;
            queue_.erase(first);
            action();
        }
        Outcome outcome;
        outcome.geometry = geometry_;
        outcome.maximised = maximised_;
        outcome.fixed = fixed_;
        outcome.requests = requests_;
        outcome.state = guard_.state();
        outcome.quietAfterMs = lastExpiry_ - start;
        return outcome;
    }

private:
    void later(qint64 at, std::function<void()> action) {
        queue_.emplace(std::make_pair(at, order_++), std::move(action));
    }

    void apply(const Step& step) {
        switch (step.kind) {
        case Step::Move:
            geometry_.moveTopLeft(step.point);
            break;
        case Step::Size:
            geometry_.setSize({step.point.x(), step.point.y()});
            break;
        case Step::Maximised:
            maximised_ = step.maximised;
            break;
        case Step::Wait:
            return;
        }
        take(guard_.seen(geometry_, maximised_, now_));
    }

    void take(const MaximiseGuard::Requests& requests) {
        for (const MaximiseGuard::Request& request : requests) {
            ++requests_;
            later(now_ + gap_, [this, request] { answer(request); });
        }
        if (const std::optional<qint64> due = guard_.deadline()) {
            later(*due, [this] {
                const bool wasDue = guard_.deadline() && *guard_.deadline() <= now_;
                take(guard_.expire(now_));
                if (wasDue) {
                    lastExpiry_ = now_;
                }
            });
        }
    }

    void answer(const MaximiseGuard::Request& request) {
        const QSize fixedSize = manager_.home.size();
        switch (request.ask) {
        case Ask::Place:
            // Qt reports both at once, as the X server does.
            if (manager_.reply == Reply::MovesOnlyWhileMaximised && maximised_) {
                geometry_.moveTopLeft(request.geometry.topLeft());
            } else {
                geometry_ = request.geometry;
            }
            take(guard_.seen(geometry_, maximised_, now_));
            if (manager_.reply == Reply::HeldUntilRestored && !released_) {
                apply(moveTo(manager_.corner.x(), manager_.corner.y()));
            }
            break;
        case Ask::Restore:
            if (manager_.reply == Reply::CompositorHolds) {
                return;
            }
            if (manager_.reply == Reply::HeldUntilRestored && !released_) {
                released_ = true;
                geometry_ = manager_.home;
                take(guard_.seen(geometry_, maximised_, now_));
                return;
            }
            apply(maximised(false));
            if (manager_.reply == Reply::Compositor) {
                apply(sizeTo(fixedSize.width(), fixedSize.height()));
            }
            break;
        case Ask::Unfix:
            fixed_ = false;
            apply(sizeTo(manager_.maxSize.width(), manager_.maxSize.height()));
            return;
        case Ask::Fix:
            fixed_ = true;
            return;
        }
        if (manager_.reply == Reply::Regrows) {
            for (const Step& step : manager_.maximise) {
                later(now_ + gap_, [this, step] { apply(step); });
            }
        } else if ((manager_.reply == Reply::CornerAfterEvery ||
                    (manager_.reply == Reply::CornerOnce && !cornered_)) &&
                   request.ask == Ask::Place) {
            cornered_ = true;
            later(now_ + gap_, [this] { apply(moveTo(manager_.corner.x(), manager_.corner.y())); });
        }
    }

    const Manager manager_;
    const qint64 gap_;
    MaximiseGuard guard_;
    std::map<std::pair<qint64, int>, std::function<void()>> queue_;
    int order_ = 0;
    qint64 now_ = 0;
    qint64 lastExpiry_ = 0;
    QRect geometry_;
    bool maximised_ = false;
    bool fixed_ = true;
    bool cornered_ = false;
    bool released_ = false;
    int requests_ = 0;
};

// The window where the centring puts it on a 1280x1024 screen.
const QRect kHome(392, 214, 495, 595);

} // namespace

Q_DECLARE_METATYPE(Manager)

class TestMaximiseGuard : public QObject {
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
    void onARealWindow();
};

void TestMaximiseGuard::replay_data() {
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QRect>("endsAt");
    QTest::addColumn<bool>("endsMaximised");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("insists");

    struct Row {
        const char* name;
        Manager manager;
        QRect endsAt;
        bool endsMaximised;
        int requests; // or, for a manager that insists, at most
        bool insists = false;
        // With no gap at all the manager's steps all come before the answers
        // to the first requests, and one request more may follow.
        int requestsAtOnce = 0;
    };
    // Recorded from the managers with QT_LOGGING_RULES=quorvane.maximise.debug=true;
    // openbox, xfwm4, icewm, kwin_x11, metacity, mutter and sway send nothing
    // on any maximise of a fixed-size window.
    const auto x11 = [](QRect home, Steps steps, Reply reply, QPoint corner = {}) {
        return Manager{home, std::move(steps), reply, corner, {}, false};
    };
    const auto wayland = [](QRect home, Steps steps, Reply reply, QSize maxSize) {
        return Manager{home, std::move(steps), reply, {}, maxSize, true};
    };
    const QRect corner(0, 19, 495, 595);
    const Row rows[] = {
        // Every maximise asks for the restore first, and then for the place
        // unless the window is still in it.
        // fluxbox, wmctrl or a double click: its border off (a pixel up and
        // left), grown, moved below its toolbar, then said to be maximised.
        {"fluxbox",
         x11(kHome, {moveTo(391, 213), sizeTo(1280, 985), moveTo(0, 19), maximised(true)},
             Reply::Obeys),
         kHome, false, 3, false, 4},
        // The same, and after the restore once more into the corner.
        {"fluxbox, then its corner",
         x11(kHome, {moveTo(391, 213), sizeTo(1280, 985), moveTo(0, 19), maximised(true)},
             Reply::CornerOnce, {1, 20}),
         kHome, false, 4, false, 5},
        // fluxbox, on a busy machine: the place asked for comes while the
        // window is maximised, and keeps that size until it is restored.
        {"fluxbox, moved while maximised",
         x11(kHome, {moveTo(391, 213), maximised(true), sizeTo(1280, 985), moveTo(0, 19)},
             Reply::MovesOnlyWhileMaximised),
         kHome, false, 5, false, 4},
        // fluxbox's maximise key: only the height, moved up to its toolbar.
        {"fluxbox, vertical", x11(kHome, {sizeTo(495, 983), moveTo(392, 20)}, Reply::Obeys), kHome,
         false, 2},
        // weston's window manager for XWayland, a double click: grown, moved
        // by its frame, held in its corner until asked to restore it.
        {"weston XWayland",
         x11(QRect(264, 86, 495, 595), {sizeTo(1012, 703), moveTo(6, 59)}, Reply::HeldUntilRestored,
             {6, 59}),
         QRect(264, 86, 495, 595), false, 2},
        // Into the corner at the window's size, then grown and maximised.
        {"corner, then grown",
         x11(kHome, {moveTo(0, 0), sizeTo(1280, 1024), maximised(true)}, Reply::Obeys), kHome,
         false, 4},
        // Said to be maximised and nothing else: asked back, and no place.
        {"state alone", x11(kHome, {maximised(true)}, Reply::Obeys), kHome, false, 1},
        // Moved by the player well before: the new place is kept.
        {"moved by the player first",
         x11(kHome, {moveTo(600, 300), wait(5'000), sizeTo(1280, 985), moveTo(0, 19)},
             Reply::Obeys),
         QRect(600, 300, 495, 595), false, 2},
        // Just after the start: Qt reported the new window at the corner for
        // a moment, then where it is; then a maximise.
        {"at the start",
         x11(kHome, {moveTo(0, 0), moveTo(392, 214), sizeTo(1280, 985), moveTo(0, 19)},
             Reply::Obeys),
         kHome, false, 2},
        // Maximised again after every request: the guard stops asking and
        // leaves the window to it.
        {"regrows after every request",
         x11(kHome, {moveTo(0, 19), sizeTo(1280, 985), maximised(true)}, Reply::Regrows),
         QRect(0, 19, 1280, 985), true, 24, true},
        // Back into its corner after every place asked for: it keeps the
        // window there, at its size.
        {"corner after every request",
         x11(kHome, {sizeTo(1280, 985), moveTo(0, 19)}, Reply::CornerAfterEvery, {0, 19}), corner,
         false, 24, true},
        // weston, native, with Qt's title bar: its maximise button. The size
        // is lent, the restore asked for, the size fixed again.
        {"weston, Qt's title bar",
         wayland(QRect(0, 0, 495, 595), {maximised(true)}, Reply::Compositor, QSize{1018, 703}),
         QRect(0, 0, 495, 595), false, 3},
        // A compositor that keeps the window maximised: one restore asked for.
        {"compositor holds it",
         wayland(QRect(0, 0, 495, 595), {maximised(true)}, Reply::CompositorHolds,
                 QSize{1018, 703}),
         QRect(0, 0, 1018, 703), true, 2},
    };
    for (const Row& row : rows) {
        for (const int gap : {0, 20, 200, 300, 600, 1'000}) {
            const int requests =
                gap == 0 && row.requestsAtOnce > 0 ? row.requestsAtOnce : row.requests;
            QTest::addRow("%s, %d ms", row.name, gap)
                << row.manager << gap << row.endsAt << row.endsMaximised << requests << row.insists;
        }
    }
}

void TestMaximiseGuard::replay() {
    QFETCH(Manager, manager);
    QFETCH(int, gap);
    QFETCH(QRect, endsAt);
    QFETCH(bool, endsMaximised);
    QFETCH(int, requests);
    QFETCH(bool, insists);

    const Outcome outcome = Replay(manager, gap).run();
    QCOMPARE(outcome.geometry, endsAt);
    QCOMPARE(outcome.maximised, endsMaximised);
    if (insists) {
        // Each maximise has a bounded number of requests and a bounded time,
        // whichever ends first.
        QVERIFY2(outcome.requests > 1 && outcome.requests <= requests,
                 qPrintable(QStringLiteral("%1 requests").arg(outcome.requests)));
    } else {
        QCOMPARE(outcome.requests, requests);
    }
    // The window is fixed again unless the compositor still holds it.
    QCOMPARE(outcome.fixed, !(manager.lendsSize && endsMaximised));
    if (!endsMaximised || !manager.lendsSize) {
        QCOMPARE(outcome.state, MaximiseGuard::State::Normal);
    }
    // Over within a bounded time, whatever the manager does.
    QVERIFY2(outcome.quietAfterMs <= 20'000,
             qPrintable(QStringLiteral("over only after %1 ms").arg(outcome.quietAfterMs)));
}

// The guard on a window of this platform: a maximise by the window system is
// taken back, the window at its own size and place.
void TestMaximiseGuard::onARealWindow() {
    QWidget window;
    window.setFixedSize(kHome.size());
    window.setGeometry(QRect(kHome.topLeft() - QPoint(200, 100), kHome.size()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    desktop::keepUnmaximised(window);
    const QRect before = window.geometry();
    bool sawMaximised = false;
    connect(
        window.windowHandle(), &QWindow::windowStateChanged, this,
        [&sawMaximised](Qt::WindowState state) { sawMaximised |= state == Qt::WindowMaximized; });

    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(sawMaximised);
    const auto looks = [&window] {
        const QRect g = window.geometry();
        const bool maximised = window.windowHandle()->windowStates() & Qt::WindowMaximized;
        return QStringLiteral("%1,%2 %3x%4%5")
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(maximised ? QStringLiteral(" maximised") : QString());
    };
    const QString expected = QStringLiteral("%1,%2 %3x%4")
                                 .arg(before.x())
                                 .arg(before.y())
                                 .arg(before.width())
                                 .arg(before.height());
    QTRY_COMPARE_WITH_TIMEOUT(looks(), expected, 20'000);
}

QTEST_MAIN(TestMaximiseGuard)
#include "tst_maximise_guard.moc"
