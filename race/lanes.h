#pragma once

// The fixed facts of a race: the four lanes as the rules know them, the texts
// the rules write and the race constants. Which controls show a lane, and in
// which colour, is the window's business.

#include <array>
#include <string_view>

namespace race {

inline constexpr int kLaneCount = 4;

inline constexpr float kStartPosition = 0.0f;      // twips
inline constexpr int kMinStep = 1;                 // twips
inline constexpr int kMaxStep = 100;               // twips
inline constexpr float kFinishThreshold = 7560.0f; // twips: start line 960 to finish line 8520
inline constexpr int kRaceTickMs = 100;
inline constexpr int kAnnouncerTickMs = 10;

// Spelt, and followed by a space, as the game has always greeted the winner.
inline constexpr std::string_view kGreeting = "Congradulations ";
inline constexpr std::string_view kStillRunning = "RACE IS STILL RUNNING";

struct Lane {
    int number;               // 1 to 4, left to right
    std::string_view winText; // what the status line shows when this lane wins
};

inline constexpr std::array<Lane, kLaneCount> kLanes{{
    {1, "LANE 1 WINS"},
    {2, "LANE 2 WINS"},
    {3, "LANE 3 WINS"},
    {4, "LANE 4 WINS"},
}};

constexpr const Lane& lane(int number) {
    return kLanes.at(static_cast<std::size_t>(number - 1));
}

} // namespace race
