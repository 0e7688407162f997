#include "maximise_guard.h"

#include <algorithm>

namespace desktop {

MaximiseGuard::MaximiseGuard(QRect made, bool lendsSize)
    : fixed_(made.size()), lendsSize_(lendsSize), home_(made), before_(made), last_(made) {}

bool MaximiseGuard::grown(QRect geometry) const {
    // Smaller is a manager keeping the window within a small screen: its own
    // business.
    return geometry.width() > fixed_.width() || geometry.height() > fixed_.height();
}

MaximiseGuard::Requests MaximiseGuard::seen(QRect geometry, bool maximised, qint64 nowMs) {
    const bool wasMaximised = wasMaximised_;
    const bool wasGrown = wasGrown_;
    const QRect was = last_;
    const QSize wasSize = was.size();
    wasMaximised_ = maximised;
    wasGrown_ = grown(geometry);
    last_ = geometry;
    lastSeenAt_ = nowMs;

    Requests requests;
    switch (state_) {
    case State::Normal:
        if (lendsSize_ && maximised) {
            // The compositor ends the connection of a window that keeps its
            // own size while it holds it maximised: that size is taken first.
            begin(nowMs);
            state_ = State::Lent;
            ask(requests, Ask::Unfix);
            if (geometry.size() != fixed_) {
                ask(requests, Ask::Restore);
            }
        } else if (!lendsSize_ && (maximised || wasGrown_)) {
            // The window goes back where it stood before the maximise, not
            // to the manager's first step of it.
            const bool joined = movedAt_ && nowMs - *movedAt_ < kJoinMs;
            target_ = joined ? before_ : home_;
            begin(nowMs);
            state_ = State::Restoring;
            // Asked to be restored also where the manager does not say it
            // maximised the window: weston's for XWayland keeps it in its
            // corner until then.
            ask(requests, Ask::Restore);
            if (geometry != target_) {
                ask(requests, Ask::Place);
            }
        } else if (!lendsSize_ && geometry.size() == fixed_ && geometry != home_) {
            // Wherever the centring or the player put it. Back where it just
            // was (Qt reports a new window at the corner for a moment), it
            // has not moved at all.
            if (geometry == before_) {
                home_ = before_;
                movedAt_.reset();
            } else {
                before_ = home_;
                home_ = geometry;
                movedAt_ = nowMs;
            }
        }
        break;
    case State::Restoring:
        // Asked again for what the manager takes anew: the state, the place
        // of the window at its own size, a size it grows to once more. Its
        // steps in between (a grown window moved, a state alone) are not
        // asked about: what was asked for still stands.
        if (maximised && !wasMaximised) {
            ask(requests, Ask::Restore);
        }
        // Once restored, a window the manager kept at its maximised size
        // while it moved it is asked for its place again.
        if (state_ == State::Restoring && geometry != target_ &&
            ((geometry != was && (geometry.size() == fixed_ || (wasGrown_ && !wasGrown))) ||
             (wasMaximised && !maximised && wasGrown_))) {
            ask(requests, Ask::Place);
        }
        break;
    case State::Yielding:
        break;
    case State::Lent:
        if (!maximised && geometry.size() == fixed_) {
            requests.push_back({Ask::Fix, {}});
            state_ = State::Normal;
        } else if (maximised && geometry.size() != fixed_ && wasSize == fixed_) {
            // The maximised size has come; once it is acknowledged, ask to be
            // restored.
            ask(requests, Ask::Restore);
        }
        break;
    }
    return requests;
}

MaximiseGuard::Requests MaximiseGuard::expire(qint64 nowMs) {
    Requests requests;
    const std::optional<qint64> due = deadline();
    if (!due || nowMs < *due) {
        return requests;
    }
    if (state_ == State::Lent) {
        // Fixed again only once the compositor no longer holds it maximised.
        if (!wasMaximised_) {
            requests.push_back({Ask::Fix, {}});
            state_ = State::Normal;
        } else {
            heldForGood_ = true;
        }
        return requests;
    }
    if (state_ == State::Restoring && nowMs - lastSeenAt_ < kQuietMs) {
        // Its time is up while the manager is still at it: it has its way
        // until it is quiet.
        state_ = State::Yielding;
        return requests;
    }
    end();
    return requests;
}

std::optional<qint64> MaximiseGuard::deadline() const {
    if (state_ == State::Normal || heldForGood_) {
        return std::nullopt;
    }
    if (state_ == State::Yielding) {
        return lastSeenAt_ + kQuietMs;
    }
    return std::min(lastSeenAt_ + kQuietMs, begunAt_ + kEpisodeMs);
}

void MaximiseGuard::begin(qint64 nowMs) {
    begunAt_ = nowMs;
    lastSeenAt_ = nowMs;
    asked_ = 0;
    heldForGood_ = false;
}

void MaximiseGuard::ask(Requests& requests, Ask what) {
    if (asked_ >= kRequests) {
        if (state_ == State::Restoring) {
            state_ = State::Yielding;
        }
        return;
    }
    ++asked_;
    requests.push_back({what, what == Ask::Place ? target_ : QRect()});
}

void MaximiseGuard::end() {
    // Where the episode left the window, put back or put by an insisting
    // manager, is where it belongs from now on.
    if (last_.size() == fixed_) {
        home_ = last_;
    }
    before_ = home_;
    movedAt_.reset();
    state_ = State::Normal;
}

} // namespace desktop
