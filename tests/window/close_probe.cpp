// Plays the player and the window manager for the real game in an X server
// with no window manager of its own.
//
//   close_probe close GAME      start a race, close the window the way its
//                               close box does (WM_DELETE_WINDOW); the game
//                               must exit with status 0
//   close_probe minimise GAME   start a race, minimise and restore the window
//                               the way a window manager does (unmap with
//                               WM_STATE Iconic, map with WM_STATE Normal);
//                               the race must go on and end, then close
//
// Clicks go through the XTEST extension, as real pointer input. What the
// game shows is read off the screen.

#include "player_view.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

// Starts the game as a child process, drives it with synthetic clicks and X requests, and judges
// it by window properties, screen pixels and exit status. Once the arguments are accepted, main
// opens a Screen, which owns the X connection, and passes it to one of two scenarios. The scenario
// builds a Game, which spawns the program, waits for its titled window and stores that window's
// position for later clicks and grabs. Reference images must be taken before Start is clicked,
// because later checks compare against them. A failed check goes to fail, which uses the shared
// gamePid to kill a child still running and exits with 1.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What the player sees, and where: the description every platform test shares.
using playerview::kClientHeight;
using playerview::kClientWidth;
using playerview::Rect;
// A std::string, so that c_str() gives the null-terminated text findTitled and the failure message
// need.
const std::string kTitle(playerview::kTitle);
constexpr Rect kStartButton = playerview::kStartButton;
constexpr Rect kStatusInside = playerview::kStatusInside;
constexpr Rect kGreeting = playerview::kGreeting;
constexpr Rect kTrack = playerview::kTrack;
// Movement is looked for from this row down, while carsVisible looks for the waiting cars above
// it, with two rows to spare.
constexpr int kCarsStartBelow = playerview::kCarsStartBelow;
constexpr int kFinishLineY = playerview::kFinishLineRow;
constexpr std::uint32_t kStatusBlue = playerview::kStatusBackground;

// Declared apart from its definition to carry the format attribute, which has the compiler check
// the arguments against the format. Because it does not return, callers may use a checked value
// right after the call without an else branch.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Process id of the child, or -1 once it has been reaped. It is global so that fail can reach it
// from code that knows nothing of Game. Whoever reaps the child must set it back to -1, since the
// system may hand the old number to another process.
pid_t gamePid = -1;

void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("close_probe: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    // The guard matters: kill with a pid of -1 would signal every process this user may signal.
    // SIGKILL cannot be caught, so the wait that follows ends even if the game hangs.
    if (gamePid > 0) {
        kill(gamePid, SIGKILL);
        waitpid(gamePid, nullptr, 0);
    }
    std::exit(1);
}

// Polls `done` until it holds or `limit` passes.
bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    // A steady clock, so a change of the system time neither shortens nor stretches the wait.
    const auto end = Clock::now() + limit;
    for (;;) {
        // The condition is tested before the deadline, so it runs at least once, and once more
        // after a sleep that crosses the limit. A slow condition can therefore overrun the limit,
        // which is not a hard bound.
        if (done()) {
            return true;
        }
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
}

// XCB replies are allocated with malloc and belong to the caller, hence free as the deleter.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Deduces the reply type and supplies the deleter, which a function-pointer deleter requires at
// construction. A null reply, XCB's sign of a failed request, stays null and callers must test for
// it.
template <typename T> Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

// Owns the X connection and closes it on destruction, so it is passed by reference: a copy would
// disconnect the same connection a second time.
class Screen {
public:
    Screen() {
        // With no display name given, XCB takes the one in DISPLAY. The result is not null even on
        // failure, so the error has to be asked for separately.
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            fail("cannot connect to the X server");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        // Takes the server's first screen. The data belongs to the connection and must not be
        // freed.
        screen_ = xcb_setup_roots_iterator(setup).data;
        // grab copies image bytes straight into 32-bit words; this depth and byte order are what
        // let a little-endian host read them as colours without conversion.
        if (screen_->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
            fail("expected a 24-bit screen with LSB-first images");
        }
        // click depends on this extension, so its absence is reported here rather than later as a
        // race that did not start.
        const auto xtest = reply(xcb_test_get_version_reply(
            connection_, xcb_test_get_version(connection_, 2, 2), nullptr));
        if (!xtest) {
            fail("the X server has no XTEST");
        }
    }
    ~Screen() { xcb_disconnect(connection_); }

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return screen_->root; }

    // The 0 passed for only-if-exists makes the server create a name it does not know yet, so NONE
    // comes back just when the request itself fails.
    xcb_atom_t atom(const char* name) {
        const auto r = reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Accepts whatever type the property has, since titles come as different string types. The
    // length is counted in 4-byte units, so 1024 reads up to 4096 bytes.
    std::string textProperty(xcb_window_t window, xcb_atom_t property) {
        const auto r = reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 1024),
            nullptr));
        // A missing property comes back with format 0, so it too ends as an empty string.
        if (!r || r->format != 8) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
    }

    std::vector<xcb_atom_t> atomsProperty(xcb_window_t window, xcb_atom_t property) {
        const auto r = reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ATOM, 0, 64),
            nullptr));
        if (!r || r->format != 32) {
            return {};
        }
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        // The value length is in bytes and an atom takes four: a list of two atoms reports 8, and
        // 8 / 4 gives 2.
        return {atoms, atoms + xcb_get_property_value_length(r.get()) / 4};
    }

    // Viewable means that the window and its ancestors are mapped. A failed request counts as not
    // viewable, so a window that has gone reads the same as a hidden one.
    bool viewable(xcb_window_t window) {
        const auto r = reply(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The top-level window with the game's title, if it is on the screen.
    std::optional<xcb_window_t> findTitled(const char* title) {
        // Lists the root's direct children and no deeper. That is enough here because no window
        // manager wraps the game's window in a frame of its own.
        const auto tree =
            reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root()), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        const xcb_atom_t netName = atom("_NET_WM_NAME");
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t child = children[i];
            // Either title property may match. Requiring a viewable window skips one that is
            // created but not yet mapped, so the caller keeps polling until it shows.
            if ((textProperty(child, netName) == title ||
                 textProperty(child, XCB_ATOM_WM_NAME) == title) &&
                viewable(child)) {
                return child;
            }
        }
        return std::nullopt;
    }

    // Translates the window's own point (0, 0) into root coordinates, the ones that click and grab
    // work in.
    std::pair<int, int> origin(xcb_window_t window) {
        const auto r = reply(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr));
        if (!r) {
            fail("the game's window went away");
        }
        return {r->dst_x, r->dst_y};
    }

    void click(int x, int y) {
        // A detail of 0 makes the motion absolute. It must come before the press, so that the
        // button goes down over the target and not where the pointer last was.
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        sync();
    }

    // What a window manager sends when the player clicks the close box.
    void askToClose(xcb_window_t window) {
        // Zeroed first because the whole 32-byte event is sent, including the data words that are
        // not set below.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events that client has selected.
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        sync();
    }

    // What a window manager does to iconify a window and to bring it back.
    void setWmState(xcb_window_t window, std::uint32_t state) {
        // The property's type is WM_STATE itself, and it holds two 32-bit values: the state and an
        // icon window, here none.
        const xcb_atom_t wmState = atom("WM_STATE");
        const std::uint32_t value[2] = {state, XCB_WINDOW_NONE};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2,
                            value);
    }
    void minimise(xcb_window_t window) {
        // Set before the unmap, and the server handles requests in order, so a program that reads
        // the state on being unmapped already finds it iconic.
        setWmState(window, 3); // IconicState
        xcb_unmap_window(connection_, window);
        sync();
    }
    void restore(xcb_window_t window) {
        setWmState(window, 1); // NormalState
        xcb_map_window(connection_, window);
        sync();
    }

    // Pixels with the place they were taken from. Lookups use root coordinates, not offsets into
    // the image: for a grab at (100, 50) that is 10 wide, at(103, 52) reads index 2 * 10 + 3 = 23.
    // The point must lie inside the rectangle, as no bounds are checked.
    struct Image {
        int x0, y0, w, h;
        std::vector<std::uint32_t> pixels;
        std::uint32_t at(int x, int y) const {
            // The mask drops the byte that a 24-bit depth leaves unused, so results compare
            // directly with 0xRRGGBB constants.
            return pixels[static_cast<std::size_t>((y - y0) * w + (x - x0))] & 0xFFFFFF;
        }
    };

    // The screen's pixels in a rectangle, 0xRRGGBB.
    Image grab(int x, int y, int w, int h) {
        // Reads from the root window, so the result is what is on the screen, including anything
        // that covers the game. A rectangle reaching past the screen's edge makes the request
        // fail.
        const auto r = reply(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root(),
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), ~0u),
            nullptr));
        // Insists on four bytes per pixel with no row padding, which also guarantees that the copy
        // below stays inside the reply.
        if (!r || xcb_get_image_data_length(r.get()) != w * h * 4) {
            fail("cannot read the screen");
        }
        Image image{x, y, w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h))};
        std::memcpy(image.pixels.data(), xcb_get_image_data(r.get()), image.pixels.size() * 4);
        return image;
    }

private:
    void sync() {
        // A round trip: everything sent so far has reached the server.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_ = nullptr;
    // Points into the connection's setup data, so it is valid only while the connection is open.
    xcb_screen_t* screen_ = nullptr;
};

// The game's window as the player sees it.
class Game {
public:
    // Returns only after the window is found and its probe points are drawn, so the other methods
    // can rely on the window and its origin.
    Game(Screen& screen, const char* path) : screen_(screen) {
        char* argv[] = {const_cast<char*>(path), nullptr};
        if (posix_spawn(&gamePid, path, nullptr, nullptr, argv, environ) != 0) {
            fail("cannot start %s", path);
        }
        if (!waitFor(60s, [&] {
                // Checked on each poll, so a game that dies at start-up is reported at once
                // instead of after the full minute.
                expectRunning();
                const auto found = screen_.findTitled(kTitle.c_str());
                if (found) {
                    window_ = *found;
                }
                return found.has_value();
            })) {
            fail("no window titled \"%s\" appeared", kTitle.c_str());
        }
        std::tie(x_, y_) = screen_.origin(window_);
        expectPainted("at start-up");
    }

    xcb_window_t window() const { return window_; }

    // Looks without blocking: waitpid gives 0 while the child runs. If it has ended, this call has
    // reaped it, so the pid is cleared before fail can signal it. The status printed is the raw
    // wait status, so on Linux an exit with 1 shows as 256.
    void expectRunning() {
        int status = 0;
        if (waitpid(gamePid, &status, WNOHANG) == gamePid) {
            gamePid = -1;
            fail("the game ended by itself, status %d", status);
        }
    }

    // Takes client coordinates, but the Image returned keeps root coordinates; that is why lookups
    // add x_ and y_ again.
    Screen::Image grab(const Rect& r) { return screen_.grab(x_ + r.x, y_ + r.y, r.w, r.h); }
    Screen::Image grabAll() { return grab({0, 0, kClientWidth, kClientHeight}); }

    // Every probe point shows its colour.
    bool painted(std::string* mismatch = nullptr) {
        // One grab serves all the probes, so they are judged at the same moment.
        const Screen::Image image = grabAll();
        for (const playerview::Pixel& probe : playerview::kAlways) {
            const std::uint32_t seen = image.at(x_ + probe.at.x, y_ + probe.at.y);
            if (seen != probe.rgb) {
                if (mismatch) {
                    char text[128];
                    std::snprintf(text, sizeof text, "%.*s: expected #%06X, seen #%06X",
                                  int(probe.what.size()), probe.what.data(), probe.rgb, seen);
                    *mismatch = text;
                }
                return false;
            }
        }
        return true;
    }
    // Polls without a message, then looks once more to describe the first mismatch. If drawing
    // finishes between the two looks, the description stays empty.
    void expectPainted(const char* when) {
        if (!waitFor(30s, [&] { return painted(); })) {
            std::string mismatch;
            painted(&mismatch);
            fail("window not drawn %s: %s", when, mismatch.c_str());
        }
    }

    void clickStart() {
        screen_.click(x_ + kStartButton.x + kStartButton.w / 2,
                      y_ + kStartButton.y + kStartButton.h / 2);
    }

    // For each lane, the lowest row of the track below the cars' starting
    // place that differs from `before`: the lower edge of the lane's car.
    std::array<int, 4> carEdges(const Screen::Image& before) {
        // `before` must be an earlier grab of the same rectangle with the window in the same
        // place, or the pixels compared do not correspond.
        const Screen::Image now = grab(kTrack);
        std::array<int, 4> edges{};
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const auto& band = playerview::kLanes[lane].band;
            // Zero means no difference was found, and it also keeps the row loop going. Rows are
            // scanned from the bottom up, so the first difference is the lowest: if rows 130 to
            // 160 changed, the result is 160.
            edges[lane] = 0;
            for (int y = kTrack.h - 1; y >= kCarsStartBelow && edges[lane] == 0; --y) {
                for (int x = band.first; x <= band.second; ++x) {
                    if (now.at(x_ + x, y_ + y) != before.at(x_ + x, y_ + y)) {
                        edges[lane] = y;
                        break;
                    }
                }
            }
        }
        return edges;
    }

    // True when anything of a car shows on the black track at start.
    bool carsVisible() {
        // One pixel that is not black is enough for a lane, but a single empty lane makes the
        // answer false, and the scenarios then skip their movement checks.
        const Screen::Image image = grab({0, 0, kTrack.w, kCarsStartBelow - 2});
        for (const playerview::LaneView& lane : playerview::kLanes) {
            const auto& band = lane.band;
            bool seen = false;
            for (int y = 0; y < kCarsStartBelow - 2 && !seen; ++y) {
                for (int x = band.first; x <= band.second && !seen; ++x) {
                    seen = image.at(x_ + x, y_ + y) != 0x000000;
                }
            }
            if (!seen) {
                return false;
            }
        }
        return true;
    }

    // The game's exit status once it has gone, within `limit`.
    int exitStatus(std::chrono::milliseconds limit) {
        int status = 0;
        const bool gone =
            waitFor(limit, [&] { return waitpid(gamePid, &status, WNOHANG) == gamePid; });
        if (!gone) {
            fail("the game did not exit within %lld s of the close",
                 static_cast<long long>(limit.count() / 1000));
        }
        // Cleared before the status is examined, because the fail below must not signal a process
        // that is already reaped.
        gamePid = -1;
        if (!WIFEXITED(status)) {
            fail("the game was ended by signal %d", WTERMSIG(status));
        }
        return WEXITSTATUS(status);
    }

private:
    // Held by reference, so the Screen must outlive the Game.
    Screen& screen_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    // Root position of the window's top left corner, read once at construction. If the window
    // moved later, clicks and grabs would miss it.
    int x_ = 0;
    int y_ = 0;
};

bool same(const Screen::Image& a, const Screen::Image& b) {
    return a.pixels == b.pixels;
}

// Fraction of the pixels that have exactly this colour, from 0 to 1. The image must not be empty,
// as its size is the divisor.
double share(const Screen::Image& image, std::uint32_t rgb) {
    const auto n = std::count_if(image.pixels.begin(), image.pixels.end(),
                                 [rgb](std::uint32_t p) { return (p & 0xFFFFFF) == rgb; });
    return double(n) / double(image.pixels.size());
}

// Rows count downwards, so a greater number is a car further along the track. An empty `{}` as
// `before` is all zeros, so {0, 140, 0, 0} against it is true: one lane has moved.
bool anyAbove(const std::array<int, 4>& now, const std::array<int, 4>& before) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
        if (now[lane] > before[lane]) {
            return true;
        }
    }
    return false;
}

// Closes the game and waits for its end. Both scenarios must finish here or in fail, because Game
// has no destructor that stops the child.
void closeAndExpectExit(Screen& screen, Game& game, const char* when) {
    if (const auto protocols = screen.atomsProperty(game.window(), screen.atom("WM_PROTOCOLS"));
        std::find(protocols.begin(), protocols.end(), screen.atom("WM_DELETE_WINDOW")) ==
        protocols.end()) {
        fail("the window does not take WM_DELETE_WINDOW: a window manager would kill it");
    }
    // Taken before the request goes out. The exit is polled every 50 ms, so the time printed can
    // exceed the real one by about that much.
    const auto asked = Clock::now();
    screen.askToClose(game.window());
    const int status = game.exitStatus(30s);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    if (status != 0) {
        fail("closed %s, the game exited with status %d", when, status);
    }
    std::printf("closed %s: exit status 0 after %lld ms\n", when, static_cast<long long>(ms));
}

int closeMidRace(Screen& screen, const char* path) {
    Game game(screen, path);
    // This and the two grabs below must precede the click, since they record how the window looks
    // before the race.
    const bool cars = game.carsVisible();
    const Screen::Image track = game.grab(kTrack);
    const Screen::Image status = game.grab(kStatusInside);
    game.clickStart();
    if (cars) {
        if (!waitFor(30s, [&] { return anyAbove(game.carEdges(track), {}); })) {
            fail("the cars did not move after Start");
        }
    } else {
        std::puts("car pictures show nothing on the track: their movement is not checked");
        // With no movement to watch, a fixed second gives the race time to get going before the
        // close.
        std::this_thread::sleep_for(1s);
    }
    game.expectRunning();
    // An unchanged status line is the sign that no winner has been announced, so the close really
    // falls within the race.
    if (!same(game.grab(kStatusInside), status)) {
        fail("the race ended before the close");
    }
    closeAndExpectExit(screen, game, "mid-race");
    return 0;
}

int minimiseMidRace(Screen& screen, const char* path) {
    Game game(screen, path);
    const bool cars = game.carsVisible();
    const Screen::Image track = game.grab(kTrack);
    const Screen::Image status = game.grab(kStatusInside);
    const Screen::Image greeting = game.grab(kGreeting);
    game.clickStart();

    std::array<int, 4> edges{};
    if (cars) {
        // The assignment inside the condition keeps the edges from the last poll; they are the
        // positions the restored cars are measured against.
        if (!waitFor(30s, [&] { return anyAbove(edges = game.carEdges(track), {}); })) {
            fail("the cars did not move after Start");
        }
    } else {
        std::puts("car pictures show nothing on the track: their movement is not checked");
    }

    screen.minimise(game.window());
    if (!waitFor(10s, [&] { return !screen.viewable(game.window()); })) {
        fail("the window stayed on the screen when minimised");
    }
    // A while off the screen, as a player would leave it.
    std::this_thread::sleep_for(1500ms);
    // Tells a game that ended while hidden from one that merely fails to redraw, which
    // expectPainted reports below.
    game.expectRunning();
    screen.restore(game.window());
    game.expectPainted("after restoring");
    // The race must still be running here, otherwise the movement check below would have nothing
    // left to see.
    if (!same(game.grab(kStatusInside), status)) {
        fail("the race ended while minimised: restored too late to see it go on");
    }

    if (cars) {
        // Cars only move down, so a smaller row than before the minimise means lost progress. An
        // equal row passes here; the wait below then demands fresh movement in at least one lane.
        const std::array<int, 4> restored = game.carEdges(track);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            if (restored[lane] < edges[lane]) {
                fail("lane %zu's car went back up while minimised", lane + 1);
            }
        }
        if (!waitFor(30s, [&] { return anyAbove(game.carEdges(track), restored); })) {
            fail("the cars stopped after the window was restored");
        }
    }

    // The race ends by itself: the status line names a lane, the greeting
    // appears, and the status line keeps its light blue.
    if (!waitFor(90s, [&] {
            game.expectRunning();
            return !same(game.grab(kStatusInside), status) && !same(game.grab(kGreeting), greeting);
        })) {
        fail("the race did not end after the window was restored");
    }
    const Screen::Image finalStatus = game.grab(kStatusInside);
    // The lane text covers part of the line, so the blue is asked for in 60% of the pixels and not
    // in all of them.
    if (share(finalStatus, kStatusBlue) < 0.6) {
        fail("the status line lost its light blue: %.0f%% of it",
             100 * share(finalStatus, kStatusBlue));
    }
    if (cars) {
        // Once stopped, the cars stay put: two looks half a second apart
        // agree. A screen still being drawn may need a second try.
        std::array<int, 4> atEnd{};
        // A failed try is repeated from a fresh first look, and atEnd keeps the later look of the
        // pair that agreed.
        if (!waitFor(10s, [&] {
                const std::array<int, 4> first = game.carEdges(track);
                std::this_thread::sleep_for(500ms);
                atEnd = game.carEdges(track);
                return atEnd == first;
            })) {
            fail("the cars moved on after the finish");
        }
        const int leading = *std::max_element(atEnd.begin(), atEnd.end());
        std::printf("race over: the leading car's lower edge at row %d\n", leading);
        // A car 7560 to 7659 twips down has its lower edge at the finish
        // line or a few pixels past it.
        if (leading < kFinishLineY - 4 || leading > kFinishLineY + 8) {
            // At 96 dpi a pixel is 15 twips, so the 99 twips between the two extremes come to 6.6
            // rows, inside the 8 allowed past the line.
            fail("the leading car ended at row %d, not at the finish line %d", leading,
                 kFinishLineY);
        }
    }
    closeAndExpectExit(screen, game, "after a restored race");
    return 0;
}

} // namespace

// Exits with 0 when the scenario passes, 1 through fail, and 2 for wrong arguments.
int main(int argc, char* argv[]) {
    // The count is tested first, so argv[1] is not read when it is missing.
    if (argc != 3 ||
        (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "minimise") != 0)) {
        std::fprintf(stderr, "usage: close_probe close|minimise GAME\n");
        return 2;
    }
    // Opened after the arguments are checked, so a usage error needs no X server, and kept until
    // main returns, which outlasts the Game inside the scenario.
    Screen screen;
    return std::strcmp(argv[1], "close") == 0 ? closeMidRace(screen, argv[2])
                                              : minimiseMidRace(screen, argv[2]);
}
