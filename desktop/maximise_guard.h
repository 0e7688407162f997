#pragma once

// What the game does when a window manager maximises its fixed-size window,
// as a plain state machine: it is told what the window system reports (the
// window's place, size and maximised state, and the time), and answers with
// the requests to make. It keeps no clock of its own, so that a replay of a
// manager's events gives one outcome whatever the speed of the machine.

#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace desktop {

class MaximiseGuard {
public:
    enum class State {
        // The window is where it belongs; its place follows the player's moves.
        Normal,
        // A manager maximised it: the guard asks for the window's own state
        // and place back.
        Restoring,
        // The manager did not give them back within the requests allowed:
        // it keeps the window where it puts it until it is quiet again.
        Yielding,
        // Wayland: the compositor holds the window maximised; the window
        // takes that size, asks to be restored, and is fixed again once it is.
        Lent,
    };

    enum class Ask { Restore, Place, Unfix, Fix };
    struct Request {
        Ask ask;
        QRect geometry; // for Place
        bool operator==(const Request&) const = default;
    };
    using Requests = std::vector<Request>;

    // Where a Wayland compositor places the window itself and a maximised
    // window must take the compositor's size, `lendsSize`.
    MaximiseGuard(QRect made, bool lendsSize);

    // The window system reports the window at `geometry` (its client area),
    // maximised or not, at `nowMs`.
    Requests seen(QRect geometry, bool maximised, qint64 nowMs);
    // Called at deadline(), or later.
    Requests expire(qint64 nowMs);
    // When expire() is due, while a maximise is being dealt with.
    std::optional<qint64> deadline() const;

    State state() const { return state_; }
    // Where the window belongs now.
    QRect home() const { return home_; }

    // A move this shortly before a maximise began is the manager's first
    // step of it (one moves the window into the corner, then grows it).
    static constexpr qint64 kJoinMs = 2'000;
    // A maximise is over once the manager has been quiet this long...
    static constexpr qint64 kQuietMs = 1'200;
    // ... or this long after it began, whichever comes first.
    static constexpr qint64 kEpisodeMs = 8'000;
    // The requests one maximise may take (a player may maximise again and
    // again before the manager is quiet); then the manager has its way.
    static constexpr int kRequests = 24;

private:
    bool grown(QRect geometry) const;
    void begin(qint64 nowMs);
    void ask(Requests& requests, Ask what);
    void end();

    const QSize fixed_;
    const bool lendsSize_;
    State state_ = State::Normal;
    QRect home_;
    QRect before_;
    std::optional<qint64> movedAt_;
    QRect target_;
    qint64 begunAt_ = 0;
    qint64 lastSeenAt_ = 0;
    int asked_ = 0;
    bool heldForGood_ = false;
    bool wasMaximised_ = false;
    bool wasGrown_ = false;
    QRect last_;
};

} // namespace desktop
