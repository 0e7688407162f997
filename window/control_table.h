#pragma once

// Every control of Form1 as data: kind, designer name, text, place, colours,
// font and settings, in stacking order, topmost first. Form1 is built from
// this table and nothing else.

#include "app_info.h"
#include "control_row.h"
#include "lane_controls.h"
#include "lanes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace window {

// A twip is 1/1440 inch, so at 96 dpi a pixel is 1440 / 96 = 15 of them. Places and sizes in the
// table are multiples of 15 and convert without a remainder; keep new ones so. Car positions
// during a race need not be, and CarPicture::setTopTwips rounds those down: 100 twips gives pixel
// 6.
inline constexpr int kTwipsPerPixel = 15;
// 495 pixels. Some rows reach past it on purpose or not at all visibly: Line6 ends at 7440, one
// pixel further right.
inline constexpr int kClientWidth = 7425;  // twips
// 595 pixels. The Finish label ends at 8520 + 375 = 8895, just inside, while Line1 and Line4 run
// on below the edge.
inline constexpr int kClientHeight = 8925; // twips

// Labels flagged Transparent show this black wherever no other control lies beneath them, so their
// text colours have to stand out against it.
inline constexpr std::uint32_t kWindowBackground = 0x000000;

// The help text box's text at start, "puts there name" and all, as the game
// has always shown it.
inline constexpr std::string_view kHelpText =
    "This program is a simple car racing game.  First of all, gather 4 people and each person "
    "puts there name in one of the boxes and takes a lane.  Once that is done, simply click the "
    "\"Start Drag\" button and off they go! watch the cars race to the end and first to the "
    "finish wins! To restart, press the \"Reset Drag\" button then click the \"Start Drag\" "
    "button again\r\n";

namespace table {

// The short names live in namespace table so that they don't spread through window; only kControls
// is brought out, by the using declaration below the table.
inline constexpr std::uint32_t S = kSystemColour;
// For the four name boxes, which set their background to the lane's colour and so must fix their
// text colour as well.
inline constexpr std::uint32_t BoxText = kDesignBoxText;
// The opposite case: the help box sets black text, so its background is fixed too.
inline constexpr std::uint32_t BoxBack = kDesignBoxBackground;

// 12 px, which is 9 pt at 96 dpi. Rows without text carry it only to fill their column.
inline constexpr FontChoice windowFont = kWindowFont;
// Pixels, not points: 24 px is 18 pt at 96 dpi.
constexpr FontChoice sans(int px, bool bold) {
    return {Face::Sans, px, bold};
}
// Regular weight only; used by the two buttons.
constexpr FontChoice serif(int px) {
    return {Face::Serif, px, false};
}

// Lanes are numbered from 1. Being constexpr, these references can be read while the table itself
// is built at compile time. A lane's rows are scattered by stacking order, with the car of lane 2
// below those of the other lanes, so reach them by name and not by counting.
inline constexpr const LaneControls& L1 = laneControls(1);
inline constexpr const LaneControls& L2 = laneControls(2);
inline constexpr const LaneControls& L3 = laneControls(3);
// Focus numbers don't follow lane numbers: this lane's number label has tab index 4 and that of
// lane 3 has 5.
inline constexpr const LaneControls& L4 = laneControls(4);

// clang-format off
inline constexpr std::array<ControlRow, 37> kControls{{
    // kind              name            text                     x     y     w     h     fore      back       font             flags                  tab  ms                       picture
    {Kind::HelpTextBox, "Text5",        kHelpText,               3480, 6840, 3735, 1815, 0x000000, BoxBack,   sans(13, false), NoFlags,               21,  0,                       {}},
    {Kind::Button,      "Command2",     "Reset Drag",            5400, 1920, 1335,  495, S,        S,         serif(16),       NoFlags,               20,  0,                       {}},
    {Kind::Button,      "Command1",     "Start Drag",            3840, 1920, 1335,  495, S,        S,         serif(16),       NoFlags,               19,  0,                       {}},
    {Kind::TextBox,     L4.nameBox,     "",                      4560, 4560, 2655,  375, BoxText,  L4.colour, windowFont,      NoFlags,               12,  0,                       {}},
    {Kind::TextBox,     L3.nameBox,     "",                      4560, 4080, 2655,  375, BoxText,  L3.colour, windowFont,      NoFlags,               11,  0,                       {}},
    {Kind::TextBox,     L2.nameBox,     "",                      4560, 3600, 2655,  375, BoxText,  L2.colour, windowFont,      NoFlags,               10,  0,                       {}},
    {Kind::TextBox,     L1.nameBox,     "",                      4560, 3120, 2655,  375, BoxText,  L1.colour, windowFont,      NoFlags,                9,  0,                       {}},
    {Kind::DemandTimer, "Timer2",       "",                         0,    0,    0,    0, S,        S,         windowFont,      Enabled,               -1,  race::kAnnouncerTickMs, {}},
    {Kind::Timer,       "Timer1",       "",                         0,    0,    0,    0, S,        S,         windowFont,      NoFlags,               -1,  race::kRaceTickMs,      {}},
    {Kind::Frame,       "Frame1",       "Player Names",          4440, 2880, 2895, 2175, 0xFFFFFF, 0x000000,  windowFont,      NoFlags,               14,  0,                       {}},
    {Kind::Frame,       "Frame2",       "Help! File",            3360, 6600, 3975, 2175, 0xC0FFFF, 0x000000,  sans(11, true),  NoFlags,               22,  0,                       {}},
    {Kind::Line,        "Line7",        "",                      3000, 8520,  120, 8520, 0xFF0000, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Label,       "Label2",       "Finish",                 120, 8520, 2895,  375, 0x800000, 0xFFC0C0,  sans(18, true),  Centred,                1,  0,                       {}},
    {Kind::Label,       L2.nameLabel,   L2.nameCaption,          3360, 3600, 1095,  375, 0xFFC080, S,         sans(13, true),  Transparent,           18,  0,                       {}},
    {Kind::Label,       L3.nameLabel,   L3.nameCaption,          3360, 4080, 1095,  375, 0xFFC080, S,         sans(13, true),  Transparent,           17,  0,                       {}},
    {Kind::Label,       L4.nameLabel,   L4.nameCaption,          3360, 4560, 1095,  375, 0xFFC080, S,         sans(13, true),  Transparent,           16,  0,                       {}},
    {Kind::Label,       L1.nameLabel,   L1.nameCaption,          3360, 3120, 1095,  375, 0xFFC080, S,         sans(13, true),  Transparent,           15,  0,                       {}},
    {Kind::Label,       "Label10",      kTitle,                  3120,    0, 4215,  495, 0x808080, S,         sans(18, false), Transparent | Centred, 13,  0,                       {}},
    {Kind::Label,       "Label1",       "Start",                  120,    0, 2895,  375, 0xFFFFC0, 0xC0C0FF,  sans(18, true),  Transparent | Centred,  0,  0,                       {}},
    {Kind::Line,        "Line8",        "",                      3000,  960,  120,  960, 0x0000FF, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Line,        "Line6",        "",                      3000, 1560, 7440, 1560, 0xE0E0E0, S,         windowFont,      Dashed,                -1,  0,                       {}},
    {Kind::Label,       "Label9",       "",                      3120, 1200, 4215,  375, 0xC0FFC0, S,         sans(13, true),  Transparent | Centred,  8,  0,                       {}},
    {Kind::Label,       "Label8",       "The Winner is:",        3000,  480, 4455,  255, 0xC0C0FF, S,         windowFont,      Transparent | Centred,  7,  0,                       {}},
    {Kind::Label,       "Label7",       race::kStillRunning,     3120,  720, 4215,  375, 0x0000FF, 0xC0C0FF,  sans(16, false), Centred | Sunken,       6,  0,                       {}},
    {Kind::Line,        "Line1",        "",                       840,    0,  840, 10200, 0xC0C0C0, S,        windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Line,        "Line4",        "",                       120,    0,  120, 9120, 0xC0C0C0, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Line,        "Line5",        "",                      3000,    0, 3000, 8880, 0xC0C0C0, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Line,        "Line3",        "",                      2280,    0, 2280, 8880, 0xC0C0C0, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Line,        "Line2",        "",                      1560,    0, 1560, 8880, 0xC0C0C0, S,         windowFont,      NoFlags,               -1,  0,                       {}},
    {Kind::Picture,     L4.carPicture,  "",                      2175,    0,  930,  930, S,        S,         windowFont,      NoFlags,               -1,  0,                       ":/assets/car4.bmp"},
    {Kind::Picture,     L3.carPicture,  "",                      1560,    0,  750,  960, S,        S,         windowFont,      NoFlags,               -1,  0,                       ":/assets/car3.bmp"},
    {Kind::Picture,     L1.carPicture,  "",                        45,    0,  900,  960, S,        S,         windowFont,      NoFlags,               -1,  0,                       ":/assets/car1.bmp"},
    {Kind::Label,       L1.numberLabel, L1.numberCaption,         360, 3840,  255,  735, L1.colour, S,        sans(24, true),  Transparent,            2,  0,                       {}},
    {Kind::Label,       L3.numberLabel, L3.numberCaption,        1800, 3840,  255,  735, L3.colour, S,        sans(24, true),  Transparent,            5,  0,                       {}},
    {Kind::Label,       L4.numberLabel, L4.numberCaption,        2520, 3840,  255,  735, L4.colour, S,        sans(24, true),  Transparent,            4,  0,                       {}},
    {Kind::Picture,     L2.carPicture,  "",                       810,    0,  810,  930, S,        S,         windowFont,      NoFlags,               -1,  0,                       ":/assets/car2.bmp"},
    {Kind::Label,       L2.numberLabel, L2.numberCaption,        1080, 3840,  255,  615, L2.colour, S,        sans(24, true),  Transparent,            3,  0,                       {}},
}};
// clang-format on

} // namespace table

using table::kControls;

// The row of the control of that name. A name not in the table does not
// compile where the row is needed as a constant.
consteval std::size_t rowOf(std::string_view name) {
    // Searches from the topmost row down and stops at the first match, so of two rows sharing a
    // name the lower could not be found. Names must therefore stay unique.
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        // Compares whole names, case included: "Line" does not match "Line7".
        if (kControls[row].name == name) {
            // The result is a position, for example 2 for "Command1". It shifts when rows are
            // added or reordered, so ask for it by name each time and never write the number down.
            return row;
        }
    }
    // Never thrown at run time: the function is consteval, and reaching a throw means the call is
    // no constant expression, which the compiler rejects.
    throw "no control of that name";
}

// A car has finished when its top has come as far as the finish line lies
// below the start line.
static_assert(kControls[rowOf("Line7")].y - kControls[rowOf("Line8")].y ==
              static_cast<int>(race::kFinishThreshold));

} // namespace window
