// Runs the game and the reference windows on the current X display and
// measures them from outside, the way a player meets them: the time from exec
// to the window being mapped and to its first pixels, peak RSS, wake-ups when
// left alone, and CPU while waiting and racing.
//
// usage: bench_launch RUNS WAIT_SECONDS plain=PROGRAM timers=PROGRAM game=PROGRAM
//                     [NAME=PROGRAM...]   (other programs, started in the same rounds)
//        bench_launch RUNS 0 NAME=PROGRAM...   (start-up only)
//        bench_launch RUNS SECONDS --states NAME=PROGRAM...
//        bench_launch RUNS SECONDS --focused NAME=PROGRAM...
// --states runs every program at once, each left in a state of its own, and
// prints its wake-ups and CPU per second over the same interval: the process
// and its descendants, every thread, so that a Wine program counts whole.
// --focused measures the same, one program at a time, its window keeping the
// keyboard focus.
// Prints one "figure program value" line per sample.

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_launch: %s\n", what);
    std::exit(1);
}

// Where the game's controls stand in its client area.
constexpr int kStartX = 256 + 89 / 2; // Command1
constexpr int kStartY = 128 + 33 / 2;
constexpr int kStatusX = 208; // Label7
constexpr int kStatusY = 48;
constexpr int kStatusW = 281;
constexpr int kStatusH = 25;

struct CpuReading {
    std::uint64_t runNs = 0; // scheduler run time of all threads
    std::uint64_t ticks = 0; // utime + stime of the process
};

std::optional<std::string> slurp(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "re");
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

CpuReading readCpu(pid_t pid) {
    CpuReading reading;
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* dir = opendir((base + "/task").c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            if (auto text = slurp(base + "/task/" + entry->d_name + "/schedstat")) {
                reading.runNs += std::strtoull(text->c_str(), nullptr, 10);
            }
        }
        closedir(dir);
    }
    if (auto stat = slurp(base + "/stat")) {
        // Fields 14 and 15, counted after the parenthesised command name.
        const char* at = std::strrchr(stat->c_str(), ')');
        if (at) {
            ++at;
            std::uint64_t fields[13] = {};
            char* end = nullptr;
            for (int field = 3; field <= 15; ++field) {
                while (*at == ' ') {
                    ++at;
                }
                if (field >= 14) {
                    fields[field - 3] = std::strtoull(at, &end, 10);
                    at = end;
                } else {
                    at = std::strchr(at, ' ');
                    if (!at) {
                        break;
                    }
                }
            }
            reading.ticks = fields[11] + fields[12];
        }
    }
    return reading;
}

std::vector<pid_t> treeOf(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> parents; // pid, parent
    if (DIR* dir = opendir("/proc")) {
        while (const dirent* entry = readdir(dir)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0) {
                continue;
            }
            if (auto stat = slurp("/proc/" + std::to_string(pid) + "/stat")) {
                const char* at = std::strrchr(stat->c_str(), ')');
                char state = 0;
                int parent = 0;
                if (at && std::sscanf(at + 1, " %c %d", &state, &parent) == 2) {
                    parents.emplace_back(pid, static_cast<pid_t>(parent));
                }
            }
        }
        closedir(dir);
    }
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, parent] : parents) {
            if (parent == tree[i]) {
                tree.push_back(pid);
            }
        }
    }
    return tree;
}

struct TreeReading {
    std::uint64_t runNs = 0;       // scheduler run time
    std::uint64_t wakeups = 0;     // voluntary context switches: each one a sleep ended
    std::uint64_t mainWakeups = 0; // of the thread that runs the window's events
};

TreeReading readTree(pid_t root) {
    TreeReading reading;
    for (const pid_t pid : treeOf(root)) {
        const std::string base = "/proc/" + std::to_string(pid) + "/task";
        DIR* dir = opendir(base.c_str());
        if (!dir) {
            continue;
        }
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            const std::string task = base + "/" + entry->d_name;
            if (auto text = slurp(task + "/schedstat")) {
                reading.runNs += std::strtoull(text->c_str(), nullptr, 10);
            }
            if (auto status = slurp(task + "/status")) {
                const char* key = "voluntary_ctxt_switches:";
                const std::size_t at = status->find(key);
                // "nonvoluntary_..." holds the same key; the voluntary line comes first.
                if (at != std::string::npos && (at == 0 || (*status)[at - 1] == '\n')) {
                    const std::uint64_t count =
                        std::strtoull(status->c_str() + at + std::strlen(key), nullptr, 10);
                    reading.wakeups += count;
                    if (pid == root && std::to_string(root) == entry->d_name) {
                        reading.mainWakeups += count;
                    }
                }
            }
        }
        closedir(dir);
    }
    return reading;
}

class Display {
public:
    Display() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) {
            fail("cannot open the X display");
        }
        fcntl(xcb_get_file_descriptor(c_), F_SETFD, FD_CLOEXEC);
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        root_ = it.data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        xcb_flush(c_);
    }
    ~Display() { xcb_disconnect(c_); }

    // No window holds the keyboard focus, so that no caret blinks in any.
    void focusNowhere() {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, root_, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits for a top-level window of the process to be mapped.
    std::optional<xcb_window_t> waitForMap(pid_t pid, double timeoutSeconds) {
        const auto start = Clock::now();
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                std::optional<xcb_window_t> mapped;
                if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                    mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                }
                std::free(event);
                if (mapped && windowPid(*mapped) == pid) {
                    return mapped;
                }
            }
            if (xcb_connection_has_error(c_)) {
                fail("lost the X display");
            }
            const double left = timeoutSeconds - secondsSince(start);
            if (left <= 0) {
                return std::nullopt;
            }
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min(left * 1000, 50.0)) + 1);
        }
    }

    // A left click at a point of the window's client area, sent to the window.
    void click(xcb_window_t window, int x, int y) {
        const auto origin = clientOrigin(window);
        for (bool press : {true, false}) {
            xcb_button_press_event_t event{};
            event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
            event.detail = 1;
            event.time = XCB_CURRENT_TIME;
            event.root = root_;
            event.event = window;
            event.child = XCB_NONE;
            event.root_x = static_cast<std::int16_t>(origin.first + x);
            event.root_y = static_cast<std::int16_t>(origin.second + y);
            event.event_x = static_cast<std::int16_t>(x);
            event.event_y = static_cast<std::int16_t>(y);
            event.state = press ? 0 : XCB_BUTTON_MASK_1;
            event.same_screen = 1;
            xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&event));
        }
        xcb_flush(c_);
    }

    // A hash of what the screen shows in a rectangle of the window.
    std::uint64_t hashArea(xcb_window_t window, int x, int y, int w, int h) {
        const auto origin = clientOrigin(window);
        auto* reply = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                          static_cast<std::int16_t>(origin.first + x),
                          static_cast<std::int16_t>(origin.second + y),
                          static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), ~0u),
            nullptr);
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        if (reply) {
            const std::uint8_t* data = xcb_get_image_data(reply);
            const int length = xcb_get_image_data_length(reply);
            for (int i = 0; i < length; ++i) {
                hash = (hash ^ data[i]) * 0x100000001B3ULL;
            }
            std::free(reply);
        }
        return hash;
    }

    // What the whole screen shows, as the server holds it: 32 bits a pixel.
    struct Image {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
    };
    Image grab(int x, int y, int width, int height) {
        Image image{x, y, width, height, {}};
        auto* reply = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        if (reply) {
            const int length = xcb_get_image_data_length(reply);
            if (reply->depth >= 24 && length == width * height * 4) {
                image.pixels.resize(static_cast<std::size_t>(width) * height);
                std::memcpy(image.pixels.data(), xcb_get_image_data(reply),
                            static_cast<std::size_t>(length));
            }
            std::free(reply);
        }
        return image;
    }
    Image screen() {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        return grab(0, 0, s->width_in_pixels, s->height_in_pixels);
    }

    // Waits until the window's place on the screen shows anything but what
    // the screen showed there before the program started. Without a
    // compositor what is drawn into a window is what the screen shows, so
    // this is the first paint: of the toolkit, since neither Qt nor GTK has
    // the server fill a window's background when it is mapped.
    bool waitForPaint(xcb_window_t window, const Image& before, double timeoutSeconds) {
        const auto start = Clock::now();
        const auto place = placeOf(window, before);
        if (!place) {
            return false;
        }
        const auto [x, y, width, height] = *place;
        while (secondsSince(start) < timeoutSeconds) {
            const Image now = grab(x, y, width, height);
            if (now.pixels.empty()) {
                return false;
            }
            for (int row = 0; row < height; ++row) {
                const std::uint32_t* was =
                    &before.pixels[static_cast<std::size_t>(y + row) * before.width + x];
                const std::uint32_t* is = &now.pixels[static_cast<std::size_t>(row) * width];
                if (std::memcmp(was, is, sizeof *is * static_cast<std::size_t>(width)) != 0) {
                    return true;
                }
            }
            sleepFor(0.001);
        }
        return false;
    }

private:
    // The window's rectangle on the screen, cut to the screen.
    std::optional<std::array<int, 4>> placeOf(xcb_window_t window, const Image& screen) {
        auto* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        if (!geometry) {
            return std::nullopt;
        }
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        const auto [left, top] = clientOrigin(window);
        const int x = std::max(left, 0);
        const int y = std::max(top, 0);
        const int w = std::min(left + width, screen.width) - x;
        const int h = std::min(top + height, screen.height) - y;
        if (w <= 0 || h <= 0 || screen.pixels.empty()) {
            return std::nullopt;
        }
        return std::array<int, 4>{x, y, w, h};
    }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        if (!reply) {
            fail("cannot intern an atom");
        }
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    pid_t windowPid(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4) {
            pid = static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
        }
        std::free(reply);
        return pid;
    }

    std::pair<int, int> clientOrigin(xcb_window_t window) {
        auto* reply = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr);
        if (!reply) {
            fail("cannot place the window");
        }
        const std::pair<int, int> origin{reply->dst_x, reply->dst_y};
        std::free(reply);
        return origin;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

struct Program {
    std::string name;
    std::string path;
};

struct Running {
    std::string name;
    pid_t pid = 0;
    xcb_window_t window = 0;
    CpuReading mark;
};

// Starts a program and waits for its window; prints the time from exec to the
// window being mapped when asked, and to its first paint when asked too.
Running launch(Display& display, const Program& program, bool printStartup,
               bool printPaint = false) {
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    Running running;
    running.name = program.name;
    const Display::Image before = printPaint ? display.screen() : Display::Image{};
    const auto start = Clock::now();
    if (posix_spawn(&running.pid, program.path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        fail("cannot start a program");
    }
    const auto window = display.waitForMap(running.pid, 20.0);
    const double startupMs = secondsSince(start) * 1000.0;
    if (!window) {
        kill(running.pid, SIGKILL);
        waitpid(running.pid, nullptr, 0);
        fail(("no window from " + program.path).c_str());
    }
    running.window = *window;
    if (printStartup) {
        std::printf("startup_ms %s %.3f\n", program.name.c_str(), startupMs);
    }
    if (printPaint && display.waitForPaint(running.window, before, 10.0)) {
        std::printf("paint_ms %s %.3f\n", program.name.c_str(), secondsSince(start) * 1000.0);
    }
    return running;
}

// Ends a program; prints its peak resident set when asked, as the peak of
// its run or, for a program only left alone, of that.
void stop(Running& running, bool printRss, bool printAloneRss = false) {
    kill(running.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(running.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (printRss) {
        std::printf("rss_kb %s %ld\n", running.name.c_str(), usage.ru_maxrss);
    }
    if (printAloneRss) {
        std::printf("alone_rss_kb %s %ld\n", running.name.c_str(), usage.ru_maxrss);
    }
}

// CPU milliseconds per wall second of every program over the same interval,
// by both counters.
void measureCpu(std::vector<Running*> programs, double seconds, const char* figure) {
    for (Running* running : programs) {
        running->mark = readCpu(running->pid);
    }
    const auto start = Clock::now();
    sleepFor(seconds);
    const double wall = secondsSince(start);
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (Running* running : programs) {
        const CpuReading now = readCpu(running->pid);
        std::printf("%s %s %.4f\n", figure, running->name.c_str(),
                    static_cast<double>(now.runNs - running->mark.runNs) / 1e6 / wall);
        std::printf("%s_ticks %s %.4f\n", figure, running->name.c_str(),
                    static_cast<double>(now.ticks - running->mark.ticks) * tick / wall);
    }
}

// Wake-ups and CPU per second of a program left alone on the screen, every
// thread of it and its descendants.
void measureAlone(const Running& running, double seconds) {
    const TreeReading mark = readTree(running.pid);
    const auto start = Clock::now();
    sleepFor(seconds);
    const double wall = secondsSince(start);
    const TreeReading now = readTree(running.pid);
    const char* name = running.name.c_str();
    std::printf("alone_wakeups_per_s %s %.2f\n", name,
                static_cast<double>(now.wakeups - mark.wakeups) / wall);
    std::printf("alone_main_wakeups_per_s %s %.2f\n", name,
                static_cast<double>(now.mainWakeups - mark.mainWakeups) / wall);
    std::printf("alone_cpu_ms_per_s %s %.4f\n", name,
                static_cast<double>(now.runNs - mark.runNs) / 1e6 / wall);
}

// Every program at once, each in the state it puts itself in; the order of
// the starts turns every run. Settled first: start-up work, the first paint
// and a shared finish's race tick are over by then.
void measureStates(Display& display, const std::vector<Program>& programs, int runs, double seconds,
                   bool keepFocus) {
    for (int run = 0; run < runs; ++run) {
        std::vector<Running> running;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            running.push_back(launch(
                display, programs[(i + static_cast<std::size_t>(run)) % programs.size()], false));
        }
        // The last window started took the focus; a caret blinking in it
        // would be the toolkit's cost, not the state's.
        sleepFor(1.0);
        if (!keepFocus) {
            display.focusNowhere();
        }
        sleepFor(1.0);
        std::vector<TreeReading> marks;
        for (const Running& each : running) {
            marks.push_back(readTree(each.pid));
        }
        const auto start = Clock::now();
        sleepFor(seconds);
        const double wall = secondsSince(start);
        for (std::size_t i = 0; i < running.size(); ++i) {
            const TreeReading now = readTree(running[i].pid);
            const char* name = running[i].name.c_str();
            std::printf("wakeups_per_s %s %.2f\n", name,
                        static_cast<double>(now.wakeups - marks[i].wakeups) / wall);
            std::printf("main_wakeups_per_s %s %.2f\n", name,
                        static_cast<double>(now.mainWakeups - marks[i].mainWakeups) / wall);
            std::printf("state_cpu_ms_per_s %s %.4f\n", name,
                        static_cast<double>(now.runNs - marks[i].runNs) / 1e6 / wall);
        }
        for (Running& each : running) {
            stop(each, false);
        }
        std::fflush(stdout);
    }
}

const Program& named(const std::vector<Program>& programs, const char* name) {
    for (const Program& program : programs) {
        if (program.name == name) {
            return program;
        }
    }
    fail((std::string("no program named ") + name).c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    const double waitSeconds = argc > 2 ? std::atof(argv[2]) : 0;
    const bool focused = argc > 4 && std::strcmp(argv[3], "--focused") == 0;
    const bool states = focused || (argc > 4 && std::strcmp(argv[3], "--states") == 0);
    if (argc < 4 || (waitSeconds > 0 && argc < 6 && !states)) {
        std::fprintf(stderr, "usage: bench_launch RUNS WAIT_SECONDS plain=PROGRAM "
                             "timers=PROGRAM game=PROGRAM [NAME=PROGRAM...]\n"
                             "       bench_launch RUNS 0 NAME=PROGRAM...\n"
                             "       bench_launch RUNS SECONDS --states NAME=PROGRAM...\n"
                             "       bench_launch RUNS SECONDS --focused NAME=PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = states ? 4 : 3; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            fail("programs are given as NAME=PROGRAM");
        }
        programs.push_back({std::string(argv[i], static_cast<std::size_t>(eq - argv[i])), eq + 1});
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    Display display;
    if (focused) {
        for (const Program& program : programs) {
            measureStates(display, {program}, runs, waitSeconds, true);
        }
        return 0;
    }
    if (states) {
        measureStates(display, programs, runs, waitSeconds, false);
        return 0;
    }
    // Start-up alone on the machine, one program at a time, the order turning
    // every run so that a busy spell does not fall on one program only. One
    // unrecorded start each first, so that every recorded one finds the files
    // in the page cache.
    for (int run = -1; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Program& program =
                programs[(i + static_cast<std::size_t>(std::max(run, 0))) % programs.size()];
            const bool recorded = run >= 0;
            const bool alone = recorded && waitSeconds > 0;
            Running running = launch(display, program, recorded, alone);
            if (alone) {
                // Left alone as it opens, the keyboard focus where it put it.
                sleepFor(1.0);
                measureAlone(running, waitSeconds / 2);
            } else {
                sleepFor(0.5);
            }
            stop(running, recorded && program.name != "game", alone);
        }
    }
    std::fflush(stdout);
    if (waitSeconds <= 0) {
        return 0;
    }
    const Program& timers = named(programs, "timers");
    const Program& game = named(programs, "game");

    // CPU side by side: the game and the window with the idle timers run at
    // the same time and are measured over the same intervals, so that both
    // meet the same machine. The game's peak RSS is taken after its race.
    // Which of the two starts first alternates; the windows do not overlap.
    for (int run = 0; run < runs; ++run) {
        Running first = launch(display, run % 2 ? game : timers, false);
        Running second = launch(display, run % 2 ? timers : game, false);
        Running& reference = run % 2 ? second : first;
        Running& racer = run % 2 ? first : second;
        // The first paint and the platform's own start-up work are over by then.
        sleepFor(1.0);
        measureCpu({&racer, &reference}, waitSeconds, "cpu_wait_ms_per_s");
        const std::uint64_t before =
            display.hashArea(racer.window, kStatusX, kStatusY, kStatusW, kStatusH);
        display.click(racer.window, kStartX, kStartY);
        const auto clicked = Clock::now();
        sleepFor(0.3);
        measureCpu({&racer, &reference}, waitSeconds, "cpu_race_ms_per_s");
        // The racing interval must lie inside a race: the status line changes
        // only when a car finishes. Checked once, it costs the rest of a race.
        if (run == 0) {
            const bool stillRunning =
                display.hashArea(racer.window, kStatusX, kStatusY, kStatusW, kStatusH) == before;
            double finished = -1;
            while (stillRunning && secondsSince(clicked) < 40.0) {
                if (display.hashArea(racer.window, kStatusX, kStatusY, kStatusW, kStatusH) !=
                    before) {
                    finished = secondsSince(clicked);
                    break;
                }
                sleepFor(0.05);
            }
            std::printf("race_s game %.2f\n", finished);
            if (finished < 0) {
                std::fprintf(stderr, "bench_launch: the click on Start did not start a race "
                                     "that ended after the racing interval\n");
            }
        }
        stop(racer, true);
        stop(reference, true);
        std::fflush(stdout);
    }
    return 0;
}
