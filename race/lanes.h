#pragma once

// The fixed facts of a race: the four lanes and the race constants.
// The window takes its lane colours and texts from here too.

#include <array>
#include <cstdint>
#include <string_view>

namespace race {

inline constexpr int kLaneCount = 4;

inline constexpr float kStartPosition = 0.0f;      // twips
inline constexpr int kMinStep = 1;                 // twips
inline constexpr int kMaxStep = 100;               // twips
inline constexpr float kFinishThreshold = 7560.0f; // twips: start line 960 to finish line 8520
inline constexpr int kRaceTickMs = 100;
inline constexpr int kAnnouncerTickMs = 10;

inline constexpr std::string_view kGreeting = "Congradulations ";
inline constexpr std::string_view kStillRunning = "RACE IS STILL RUNNING";

struct Lane {
    int number;                     // 1 to 4, left to right
    std::string_view carPicture;    // control name of the car picture
    std::string_view nameBox;       // control name of the name box
    std::string_view numberLabel;   // control name of the lane number label
    std::string_view numberCaption; // its caption
    std::string_view nameLabel;     // control name of the name box label
    std::string_view nameCaption;   // its caption
    std::uint32_t colour;           // 0xRRGGBB: name box background, lane number text
    std::string_view winText;       // what the status line shows when this lane wins
};

// The label numbers do not follow the lanes; this table is the only authority.
inline constexpr std::array<Lane, kLaneCount> kLanes{{
    {1, "Image1", "text1", "Label3", "1 ", "Label11", "Lane no. 1", 0xFF0000, "LANE 1 WINS"},
    {2, "Image2", "Text2", "Label4", "2 ", "Label14", "Lane no. 2", 0xFF8000, "LANE 2 WINS"},
    {3, "Image3", "Text3", "Label6", "3 ", "Label13", "Lane no. 3", 0xFFFF00, "LANE 3 WINS"},
    {4, "Image4", "Text4", "Label5", "4 ", "Label12", "Lane no. 4", 0x00FF00, "LANE 4 WINS"},
}};

constexpr const Lane& lane(int number) {
    return kLanes.at(static_cast<std::size_t>(number - 1));
}

} // namespace race
