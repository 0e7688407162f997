// The race tick and the announcer tick on the in-memory controls: the cost of
// the rules themselves, without a window. Prints one "figure nanoseconds"
// line per benchmark, the median of its repetitions.

#include "memory_controls.h"
#include "operations.h"
#include "step_generator.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A tick of a race in progress. The cars go back to the top before any can
// finish: 70 steps of at most 100 twips stay short of the threshold.
void raceTick(benchmark::State& state) {
    race::MemoryControls controls;
    race::StepGenerator steps;
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks == 70) {
            controls.tops = {};
            ticks = 0;
        }
        race::raceTick(controls, steps);
        benchmark::DoNotOptimize(controls.tops);
    }
}

// The tick that ends a race: every car one twip short, named players.
void finishingTick(benchmark::State& state) {
    race::MemoryControls controls;
    controls.names = {"Ann", "Bob", "Cid", "Dee"};
    race::StepGenerator steps;
    for (auto _ : state) {
        controls.tops = {7559.0f, 7559.0f, 7559.0f, 7559.0f};
        race::raceTick(controls, steps);
        benchmark::DoNotOptimize(controls.greeting.data());
    }
}

// The announcer while the race waits or runs: it writes nothing.
void announcerWaiting(benchmark::State& state) {
    race::MemoryControls controls;
    for (auto _ : state) {
        race::announcerTick(controls);
        benchmark::DoNotOptimize(controls.status.data());
    }
}

// The announcer after a finish: it writes the win text at every firing.
void announcerFinished(benchmark::State& state) {
    race::MemoryControls controls;
    controls.tops = {7600.0f, 0.0f, 7560.0f, 0.0f};
    for (auto _ : state) {
        race::announcerTick(controls);
        benchmark::DoNotOptimize(controls.status.data());
    }
}

class MedianReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                std::printf("%s %.2f\n", run.run_name.function_name.c_str(),
                            run.GetAdjustedCPUTime());
            }
        }
    }
};

} // namespace

#define QUORVANE_BENCHMARK(name, figure)                                                           \
    BENCHMARK(name)->Name(figure)->Repetitions(5)->MinTime(0.1)->ReportAggregatesOnly(true)

QUORVANE_BENCHMARK(raceTick, "memory_race_tick_ns");
QUORVANE_BENCHMARK(finishingTick, "memory_finishing_tick_ns");
QUORVANE_BENCHMARK(announcerWaiting, "memory_announcer_waiting_ns");
QUORVANE_BENCHMARK(announcerFinished, "memory_announcer_finished_ns");

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
