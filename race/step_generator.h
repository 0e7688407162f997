#pragma once

// Random steps for the cars. Before every draw the generator is reseeded from
// the clock; the reseed stirs the reading into the running state rather than
// restarting from it, so four draws within one clock tick still differ.

#include <cstdint>
#include <functional>

namespace race {

class StepGenerator {
public:
    using Clock = std::function<std::uint64_t()>;

    // Nanoseconds from the system clock, mixed with the monotonic one.
    static std::uint64_t systemClock();

    explicit StepGenerator(Clock clock = systemClock);

    // Reseed from the clock, then draw r in [0, 1).
    float reseedAndDraw();

    // A draw built from 24 random bits: exactly representable, never 1.0f.
    static float drawFromBits(std::uint32_t bits24);

    // The draw that a word of the mixed state gives: its top 24 bits.
    static float drawFromWord(std::uint64_t word);

    // floor(r * 100 + 1) in double precision: kMinStep to kMaxStep for r in [0, 1).
    static int stepFor(float r);

private:
    Clock clock_;
    std::uint64_t state_;
};

} // namespace race
