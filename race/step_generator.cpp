#include "step_generator.h"

#include "lanes.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace race {

namespace {

// SplitMix64's finaliser: a bijection that spreads every input bit.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

} // namespace

std::uint64_t StepGenerator::systemClock() {
    using namespace std::chrono;
    const auto wall = system_clock::now().time_since_epoch();
    const auto mono = steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(duration_cast<nanoseconds>(wall).count()) ^
           mix(static_cast<std::uint64_t>(duration_cast<nanoseconds>(mono).count()));
}

StepGenerator::StepGenerator(Clock clock) : clock_(std::move(clock)), state_(mix(clock_())) {}

float StepGenerator::reseedAndDraw() {
    // Reseed: fold the clock into the state, never replace the state by it.
    state_ = mix(state_ ^ mix(clock_() + kGolden));
    // Advance, so that an unchanged clock still moves the sequence on.
    state_ += kGolden;
    return drawFromWord(mix(state_));
}

float StepGenerator::drawFromWord(std::uint64_t word) {
    return drawFromBits(static_cast<std::uint32_t>(word >> 40));
}

float StepGenerator::drawFromBits(std::uint32_t bits24) {
    constexpr float kScale = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(bits24 & 0xFFFFFFu) * kScale;
}

int StepGenerator::stepFor(float r) {
    constexpr double kSteps = kMaxStep - kMinStep + 1;
    return static_cast<int>(std::floor(static_cast<double>(r) * kSteps + kMinStep));
}

} // namespace race
