// Turns the raw samples of one bench run into the table: medians, the 99th
// percentile where a target asks for it, ratios against the reference
// windows. Prints the table and writes the report from its template.
//
// usage: bench_report TEMPLATE OUTPUT RAW...
// Raw lines: "figure program value" (bench_launch), "figure value" (the
// in-process harnesses), "info_key text" (the machine and the run).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two file-wide maps carry everything between the steps: read() fills them from each raw file,
// rows() computes the table's cells from the samples, and main() puts the table and the info texts
// into the template. All raw files have to be read before the table is built, because each figure
// is taken over every sample gathered under its key. A figure without samples travels through the
// helpers as NaN and ends up as "n/a" and "not measured", so a partial run still gives a full
// table. Sample vectors keep the order of the lines, which the paired ratios rely on.
std::map<std::string, std::vector<double>> samples;
std::map<std::string, std::string> info;

// Adds one raw file to the maps. Samples under a key already present are appended, while a
// repeated info key keeps its last text. A file that cannot be opened adds nothing, as the loop's
// first getline fails.
void read(const char* path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) {
            continue;
        }
        // The prefix is cut off and the rest of the line kept with its spaces, so "info_platform
        // xcb" is stored as info["platform"] = "xcb".
        if (key.rfind("info_", 0) == 0) {
            std::string rest;
            std::getline(words >> std::ws, rest);
            info[key.substr(5)] = rest;
            continue;
        }
        std::vector<std::string> fields;
        for (std::string word; words >> word;) {
            fields.push_back(word);
        }
        try {
            // Three words make a key per program: "startup_ms game 412.5" adds 412.5 to
            // "startup_ms.game". Two words use the figure alone as key. Lines with any other
            // number of words are dropped.
            if (fields.size() == 2) {
                samples[key + "." + fields[0]].push_back(std::stod(fields[1]));
            } else if (fields.size() == 1) {
                samples[key].push_back(std::stod(fields[0]));
            }
        } catch (const std::exception&) {
            // For a two-word line whose second word std::stod rejects, that word becomes an info
            // text under the whole key and can fill a placeholder in the template.
            info[key] = fields.empty() ? "" : fields[0]; // a word, not a number
        }
    }
}

bool have(const std::string& key) {
    // The emptiness test matters: read() creates the vector before std::stod can throw, so a key
    // may exist without samples. Asking count() first keeps a mere query from inserting the key.
    return samples.count(key) && !samples[key].empty();
}

double median(const std::string& key) {
    if (!have(key)) {
        return NAN;
    }
    // Sorts a copy, since rows() pairs samples by their original positions. With 1, 2, 3 and 4 the
    // result is (2 + 3) / 2 = 2.5.
    std::vector<double> v = samples[key];
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest rank.
double percentile(const std::string& key, double p) {
    if (!have(key)) {
        return NAN;
    }
    std::vector<double> v = samples[key];
    std::sort(v.begin(), v.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    // Ranks count from 1. For p = 99, 100 samples give rank 99, the second largest, and 50 samples
    // give ceil(49.5) = 50, the largest. The clamp keeps the index inside the vector, for example
    // when p is 0.
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

double maximum(const std::string& key) {
    return have(key) ? *std::max_element(samples[key].begin(), samples[key].end()) : NAN;
}

std::size_t count(const std::string& key) {
    return have(key) ? samples[key].size() : 0;
}

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) {
        return "n/a";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// NaN has to be tested first: any comparison with it is false, so an absent figure would otherwise
// read as a missed target. The value serves only for this test.
std::string verdict(bool ok, double value) {
    if (std::isnan(value)) {
        return "not measured";
    }
    return ok ? "met" : "**not met**";
}

// One table line, its cells already formatted. rows() fills the fields by position, so their order
// here must match those initialisers.
struct Row {
    std::string figure, game, reference, result, target, met;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    // Paired: the i-th samples of both were taken over the same interval,
    // and the median of their ratios is what the machine's moods disturb least.
    auto ratioRow = [&](const std::string& figure, const std::string& gameKey,
                        const std::string& refKey, const std::string& refName, double scale,
                        const std::string& unit, int decimals, double limit, bool paired) {
        const double game = median(gameKey) * scale;
        const double ref = median(refKey) * scale;
        double ratio = game / ref;
        if (paired && count(gameKey) == count(refKey) && count(gameKey) > 0) {
            std::vector<double>& ratios = samples[gameKey + "/" + refKey];
            ratios.clear();
            for (std::size_t i = 0; i < count(gameKey); ++i) {
                ratios.push_back(samples[gameKey][i] / samples[refKey][i]);
            }
            ratio = median(gameKey + "/" + refKey);
        }
        out.push_back({figure, fixed(game, decimals) + " " + unit,
                       fixed(ref, decimals) + " " + unit + " (" + refName + ")",
                       fixed(ratio, 2) + " ×", "≤ " + fixed(limit, 2) + " ×",
                       verdict(ratio <= limit, ratio)});
    };
    ratioRow("start-up, exec to window mapped (median)", "startup_ms.game", "startup_ms.plain",
             "minimal window", 1, "ms", 1, 1.2, false);
    ratioRow("first paint, exec to the window's first pixels (median)", "paint_ms.game",
             "paint_ms.plain", "minimal window", 1, "ms", 1, 1e9, false);
    out.back().target = "(printed)";
    out.back().met = "";
    if (have("paint_ms.baseline")) {
        // Another build of the game, started in the same rounds.
        ratioRow("first paint against the baseline build (median of the rounds' ratios)",
                 "paint_ms.game", "paint_ms.baseline", "baseline build, same rounds", 1, "ms", 1,
                 0.9, true);
    }
    ratioRow("start-up under Wine, exec to window mapped (median)", "startup_ms.wine_game",
             "startup_ms.wine_plain", "minimal window, the same way", 1, "ms", 1, 1.2, false);
    if (have("zip_bytes")) {
        out.push_back({"Windows zip, packed (unpacked)",
                       fixed(median("zip_bytes") / 1048576, 1) + " MiB (" +
                           fixed(median("unpacked_bytes") / 1048576, 1) + " MiB)",
                       "program, DLLs, plugins, licences", "", "", ""});
    }
    ratioRow("peak memory, RSS (median)", "rss_kb.game", "rss_kb.plain", "minimal window",
             1.0 / 1024, "MiB", 1, 1.15, false);
    ratioRow("CPU while waiting, before Start (median)", "cpu_wait_ms_per_s.game",
             "cpu_wait_ms_per_s.timers", "two idle timers, same interval", 1, "ms/s", 2, 1.1, true);
    ratioRow("CPU while racing (median)", "cpu_race_ms_per_s.game", "cpu_race_ms_per_s.timers",
             "two idle timers, same interval", 1, "ms/s", 2, 2.0, true);

    // The game's window held in one state, beside the same window with its
    // timers stopped, over the same intervals (bench_launch --states).
    for (const auto& [platform, prefix] :
         {std::pair{"Linux", "linux_"}, std::pair{"Wine", "wine_"}}) {
        const std::string p = prefix;
        const std::string controls = p + "controls";
        const bool wine = p == "wine_";
        const std::pair<const char*, const char*> waits[] = {
            {"waiting", "before Start"}, {"shared-finish", "after a shared finish"}};
        for (const auto& [state, when] : waits) {
            const std::string game = "wakeups_per_s." + p + state;
            const std::string ref = "wakeups_per_s." + controls;
            const double wakeups = median(game);
            const double yardstick = median(ref);
            // Under Wine the toolkit's own wake-ups stand; the game adds none.
            const bool ok = wine ? wakeups <= yardstick * 1.1 + 1 : wakeups <= 1;
            out.push_back({std::string("wake-ups ") + when + ", " + platform + " (median)",
                           fixed(wakeups, 1) + " /s",
                           fixed(yardstick, 1) + " /s (same window, timers stopped)", "",
                           wine ? "≤ the same window's + 10%" : "≤ 1 /s", verdict(ok, wakeups)});
            ratioRow(std::string("CPU ") + when + ", " + platform + " (median)",
                     "state_cpu_ms_per_s." + p + state, "state_cpu_ms_per_s." + controls,
                     "same window, timers stopped", 1, "ms/s", 2, wine ? 1.2 : 1e9, true);
            if (!wine) { // next to nothing against nothing: no ratio
                out.back().result = "";
                out.back().target = "(printed)";
                out.back().met = "";
            }
        }
        if (wine) {
            // The focused button once animated under Qt's Windows style; a
            // name box blinks its caret.
            const double button = median("wakeups_per_s.wine_button-focused");
            out.push_back({"wake-ups waiting, Start Drag focused, Wine (median, window active)",
                           fixed(button, 1) + " /s",
                           fixed(median("wakeups_per_s.wine_box-focused"), 1) +
                               " /s (first name box focused)",
                           "", "≤ 100 /s", verdict(button <= 100, button)});
        }
        // What the race adds to the same window's own wake-ups, on the
        // thread that runs the timers; under Wine the window's own are many.
        const double hidden = median("main_wakeups_per_s." + p + "racing-hidden");
        const double added = hidden - median("main_wakeups_per_s." + controls);
        out.push_back({"wake-ups racing, nothing painted, " + std::string(platform) +
                           " (median, event thread)",
                       fixed(hidden, 1) + " /s",
                       "window hidden; all threads " +
                           fixed(median("wakeups_per_s." + p + "racing-hidden"), 1) + " /s",
                       "+" + fixed(added, 1) + " /s over the same window, timers stopped",
                       "≤ +12 /s", verdict(added <= 12, added)});
        out.push_back(
            {"wake-ups racing, painted, " + std::string(platform) + " (median, event thread)",
             fixed(median("main_wakeups_per_s." + p + "racing"), 1) + " /s",
             "all threads " + fixed(median("wakeups_per_s." + p + "racing"), 1) + " /s; CPU " +
                 fixed(median("state_cpu_ms_per_s." + p + "racing"), 2) + " ms/s",
             "", "the above + painting", ""});
    }

    // Every thread counted, as the player's machine counts them.
    const double racing = median("wakeups_per_s.linux_racing");
    out.push_back({"wake-ups racing, painted, Linux (median, all threads)",
                   fixed(racing, 1) + " /s", "ten race ticks a second", "", "≤ 15 /s",
                   verdict(racing <= 15, racing)});
    // Left alone as it opens, the first name box has the focus and its text
    // cursor blinks twice a second; one blink more may fall into the interval.
    const double caret = median("alone_wakeups_per_s.game");
    const double caretLimit =
        2 + 1 / (std::stod(info.count("seconds") ? info["seconds"] : "8") / 2);
    out.push_back({"wake-ups waiting, a name box focused, Linux (median, all threads)",
                   fixed(caret, 2) + " /s",
                   fixed(median("alone_wakeups_per_s.plain"), 2) + " /s (minimal window)", "",
                   "≤ " + fixed(caretLimit, 2) + " /s (the caret's two blinks)",
                   verdict(caret <= caretLimit, caret)});

    const double period = median("tick_period_ms");
    out.push_back({"race tick period, median", fixed(period, 2) + " ms", "", "",
                   "within 1 ms of 100 ms", verdict(std::fabs(period - 100) <= 1, period)});
    const double period99 = percentile("tick_period_ms", 99);
    out.push_back({"race tick period, p99", fixed(period99, 2) + " ms",
                   std::to_string(count("tick_period_ms")) + " ticks", "", "≤ 110 ms",
                   verdict(period99 <= 110, period99)});

    const double status99 = percentile("status_latency_ms", 99);
    out.push_back(
        {"status line after the finishing tick, p99",
         fixed(status99, 2) + " ms (median " + fixed(median("status_latency_ms"), 2) + ")",
         std::to_string(count("status_latency_ms")) + " finishes", "", "≤ 12 ms",
         verdict(status99 <= 12, status99)});

    const double worst = maximum("tick_area_ratio");
    out.push_back(
        {"area painted per race tick (median, max)",
         fixed(median("tick_area_px"), 0) + ", " + fixed(maximum("tick_area_px"), 0) + " px²",
         fixed(median("tick_bound_px"), 0) +
             " px² (cars' old and new places, with every control on them)",
         "at most " + fixed(worst, 2) + " × of it", "≤ 1 ×", verdict(worst <= 1, worst)});
    const double same = maximum("announcer_same_text_area_px");
    out.push_back({"area painted by the announcer rewriting the win text", fixed(same, 0) + " px²",
                   "0.5 s after each finish", "", "0", verdict(same == 0, same)});

    const double layouts = maximum("race_layout_requests");
    out.push_back({"layout requests while racing", fixed(layouts, 0),
                   "window and controls, whole races", "", "0", verdict(layouts == 0, layouts)});

    const double names = maximum("long_names_ms");
    out.push_back({"finishing tick and next paint, four 100,000-character names (median, max)",
                   fixed(median("long_names_ms"), 2) + ", " + fixed(names, 2) + " ms",
                   std::to_string(count("long_names_ms")) + " finishes", "", "≤ 16 ms",
                   verdict(names <= 16, names)});
    const double window = median("long_names_window_ms");
    out.push_back({"the same, then the whole window repainted (median)", fixed(window, 1) + " ms",
                   std::to_string(count("long_names_window_ms")) + " finishes", "",
                   "(no target; see below)", ""});

    const std::pair<const char*, const char*> memory[] = {
        {"memory_race_tick_ns", "race tick, in-memory controls"},
        {"memory_finishing_tick_ns", "finishing race tick, in-memory controls"},
        {"memory_announcer_waiting_ns", "announcer tick, nothing finished"},
        {"memory_announcer_finished_ns", "announcer tick, a lane finished"},
    };
    for (const auto& [key, figure] : memory) {
        const double ns = median(key);
        out.push_back({figure, fixed(ns, 0) + " ns", "Google Benchmark, median of 5", "", "printed",
                       verdict(true, ns)});
    }
    return out;
}

std::string table() {
    // The header has six columns, the last untitled for the verdict. Each row must supply six
    // cells too, empty ones included.
    std::string text = "| figure | Quorvane | reference | result | target | |\n"
                       "|---|---|---|---|---|---|\n";
    for (const Row& row : rows()) {
        text += "| " + row.figure + " | " + row.game + " | " + row.reference + " | " + row.result +
                " | " + row.target + " | " + row.met + " |\n";
    }
    return text;
}

// The game beside the minimal window and other games from the same system,
// each started alone in the same rounds.
std::string peers() {
    struct Peer {
        const char* name;
        std::string program, toolkit;
    };
    const std::string qt = "Qt " + (info.count("qt") ? info["qt"] : std::string("6")) + " Widgets";
    const Peer all[] = {
        {"game", "**Quorvane**", qt},
        {"baseline", "Quorvane, baseline build", qt},
        {"plain", "minimal window", qt},
        {"kmines", "kmines", info.count("toolkit_kmines") ? info["toolkit_kmines"] : ""},
        {"gnome_mines", "gnome-mines",
         info.count("toolkit_gnome_mines") ? info["toolkit_gnome_mines"] : ""},
    };
    std::string text = "| program | toolkit | window mapped | first paint | RSS | wake-ups alone, "
                       "all threads | CPU alone |\n|---|---|---|---|---|---|---|\n";
    for (const Peer& peer : all) {
        const std::string name = peer.name;
        if (!have("paint_ms." + name) && !have("startup_ms." + name)) {
            continue;
        }
        std::string wakeups = fixed(median("alone_wakeups_per_s." + name), 2) + " /s";
        if (name == "game") {
            wakeups +=
                " (its caret); racing " + fixed(median("wakeups_per_s.linux_racing"), 1) + " /s";
        }
        text += "| " + peer.program + " | " + peer.toolkit + " | " +
                fixed(median("startup_ms." + name), 1) + " ms | " +
                fixed(median("paint_ms." + name), 1) + " ms | " +
                fixed(median("alone_rss_kb." + name) / 1024, 1) + " MiB | " + wakeups + " | " +
                fixed(median("alone_cpu_ms_per_s." + name), 2) + " ms/s |\n";
    }
    return text;
}

// Replaces every occurrence of the key; a text without it comes back unchanged.
std::string substitute(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) {
        text.replace(at, key.size(), value);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_report TEMPLATE OUTPUT RAW...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        read(argv[i]);
    }
    const std::string result = table();
    std::fputs(result.c_str(), stdout);

    std::ifstream in(argv[1]);
    std::stringstream document;
    document << in.rdbuf();
    const std::string beside = peers();
    std::fputs(beside.c_str(), stdout);
    std::string text = substitute(document.str(), "@TABLE@", result);
    text = substitute(text, "@PEERS@", beside);
    for (const auto& [key, value] : info) {
        text = substitute(text, "@" + key + "@", value);
    }
    std::ofstream out(argv[2]);
    out << text;
    return out ? 0 : 1;
}
