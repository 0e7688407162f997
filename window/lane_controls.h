#pragma once

// Which controls of Form1 show each lane, with the lane's colour and the
// captions on the track and beside the name box. The label numbers do not
// follow the lanes; this table is the only authority.

#include "lanes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace window {

struct LaneControls {
    int lane;                       // 1 to 4, as in the race's lane table
    std::string_view carPicture;    // control name of the car picture
    std::string_view nameBox;       // control name of the name box
    std::string_view numberLabel;   // control name of the lane number label
    std::string_view numberCaption; // its caption
    std::string_view nameLabel;     // control name of the name box label
    std::string_view nameCaption;   // its caption
    std::uint32_t colour;           // 0xRRGGBB: name box background, lane number text
    std::string_view colourName;    // the colour in words, for those who cannot see it
};

inline constexpr std::array<LaneControls, race::kLaneCount> kLaneControls{{
    {1, "Image1", "text1", "Label3", "1 ", "Label11", "Lane no. 1", 0xFF0000, "red"},
    {2, "Image2", "Text2", "Label4", "2 ", "Label14", "Lane no. 2", 0xFF8000, "orange"},
    {3, "Image3", "Text3", "Label6", "3 ", "Label13", "Lane no. 3", 0xFFFF00, "yellow"},
    {4, "Image4", "Text4", "Label5", "4 ", "Label12", "Lane no. 4", 0x00FF00, "green"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kLaneControls.size(); ++i) {
            if (kLaneControls[i].lane != race::kLanes[i].number) {
                return false;
            }
        }
        return true;
    }(),
    "the window's lanes follow the race's, 1 to 4");

constexpr const LaneControls& laneControls(int lane) {
    return kLaneControls.at(static_cast<std::size_t>(lane - 1));
}

} // namespace window
