#pragma once

// What a player must see of the game's window, in pixels of its client area
// (x to the right, y down, from the client area's top-left corner). Every
// test on a real platform checks the screen against this one description;
// it is written from what the window must look like, not from the code that
// draws it. Plain C++, so that probes without Qt can use it too. The names
// the game goes by come from the build (identity.h).

#include "identity.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace playerview {

struct Point {
    int x, y;
};

struct Rect {
    int x, y, w, h;
    constexpr bool contains(Point p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
};

inline constexpr int kClientWidth = 495;
inline constexpr int kClientHeight = 595;
inline constexpr int kTwipsPerPixel = 15;

// A point and the colour (0xRRGGBB) that it shows.
struct Pixel {
    std::string_view what;
    Point at;
    std::uint32_t rgb;
};

// Points that show their colour in every state of a race: waiting, running,
// finished. Together they pin the window's place to the pixel (the lane line
// and the divider's dash and gap across, the finish line down), so they are
// what finds the window in a screenshot.
inline constexpr std::array<Pixel, 15> kAlways{{
    {"lane 1 name box", {470, 220}, 0xFF0000},
    {"lane 2 name box", {470, 252}, 0xFF8000},
    {"lane 3 name box", {470, 284}, 0xFFFF00},
    {"lane 4 name box", {470, 316}, 0x00FF00},
    {"finish line", {20, 568}, 0xFF0000},
    {"Finish label", {20, 580}, 0xFFC0C0},
    {"Finish label over a lane line", {56, 585}, 0xFFC0C0},
    {"start line", {100, 64}, 0x0000FF},
    {"lane line between lanes 1 and 2", {56, 400}, 0xC0C0C0},
    {"lane line right of lane 4", {200, 400}, 0xC0C0C0},
    {"status line background", {214, 66}, 0xC0C0FF},
    {"divider dash", {200, 104}, 0xE0E0E0},
    {"divider gap", {204, 104}, 0x000000},
    {"window background", {250, 400}, 0x000000},
    {"inside the names frame", {300, 320}, 0x000000},
}};

// Where a player clicks: the middle of each control.
struct Click {
    std::string_view name;
    Point at;
};
inline constexpr std::array<Click, 7> kClicks{{
    {"start", {300, 144}}, // "Start Drag"
    {"reset", {404, 144}}, // "Reset Drag"
    {"name1", {392, 220}}, // lane 1's name box
    {"name2", {392, 252}},
    {"name3", {392, 284}},
    {"name4", {392, 316}},
    {"help", {356, 516}}, // the help text box
}};

inline constexpr Rect kStartButton{256, 128, 89, 33};
inline constexpr Rect kResetButton{360, 128, 89, 33};

// The status line and the congratulation line. Both centre their text and
// start it at their top edge.
inline constexpr Rect kStatusLine{208, 48, 281, 25};
inline constexpr Rect kStatusInside{210, 50, 277, 21}; // within its sunken border
inline constexpr std::uint32_t kStatusBackground = 0xC0C0FF;
inline constexpr std::uint32_t kStatusText = 0x0000FF;
inline constexpr int kStatusPixelSize = 16; // 12 pt
inline constexpr Rect kGreeting{208, 80, 281, 25};
inline constexpr Rect kGreetingAboveDivider{208, 80, 281, 24}; // the divider crosses its last row
inline constexpr std::uint32_t kGreetingText = 0xC0FFC0;       // over the black window
inline constexpr int kGreetingPixelSize = 13;                  // 9.75 pt bold

inline constexpr std::string_view kStillRunning = "RACE IS STILL RUNNING";
inline constexpr std::string_view kGreetingStart = "Congradulations ";

// The track and what stands over the cars on it.
inline constexpr Rect kTrack{0, 0, 208, kClientHeight};
inline constexpr std::array<int, 5> kLaneLineColumns{8, 56, 104, 152, 200};
inline constexpr Rect kStartLabel{8, 0, 193, 25}; // its text is painted over the cars
inline constexpr int kStartLineRow = 64;
inline constexpr int kFinishLineRow = 568;
inline constexpr Rect kFinishBand{8, 569, 193, 24}; // the opaque Finish label below the line
inline constexpr int kCarsStartBelow = 64;          // every car starts above this row

// A car at the finish threshold (7560 twips) has its top edge on this row;
// a car whose top is higher has not finished.
inline constexpr int kFinishTopRow = (7560 + kTwipsPerPixel - 1) / kTwipsPerPixel;

struct LaneView {
    int number;
    Point carAtStart; // top-left corner of the car picture at the start
    int carWidth, carHeight;
    std::string_view carPicture; // the car's bitmap among the game's pictures
    std::pair<int, int> band;    // columns down the middle of the car
    std::uint32_t colour;        // name box and lane number
    Rect numberLabel;            // the lane number label
};
inline constexpr std::array<LaneView, 4> kLanes{{
    {1, {3, 0}, 60, 64, "car1.bmp", {23, 43}, 0xFF0000, {24, 256, 17, 49}},
    {2, {54, 0}, 54, 62, "car2.bmp", {72, 90}, 0xFF8000, {72, 256, 17, 41}},
    {3, {104, 0}, 50, 64, "car3.bmp", {120, 138}, 0xFFFF00, {120, 256, 17, 49}},
    {4, {145, 0}, 62, 62, "car4.bmp", {166, 186}, 0x00FF00, {168, 256, 17, 49}},
}};

// The text that the status line shows when a lane has won.
constexpr std::array<char, 12> winText(int lane) {
    return {'L', 'A', 'N', 'E', ' ', static_cast<char>('0' + lane), ' ', 'W', 'I', 'N', 'S', '\0'};
}

// The font of every control that shows text, as the player sees it: the face
// (the free equivalent of the one the window names, or the desktop's own
// face where the window's font applies), the size in pixels on a 96 dpi
// screen and the weight. 9.75 pt is 13 px, 12 pt 16, 8.25 pt 11, 13.5 pt 18,
// 18 pt 24; the window's own font is 9 pt, 12 px.
enum class Face { Sans, Serif, Desktop };
inline constexpr std::string_view kSansFace = "Liberation Sans";   // for "MS Sans Serif"
inline constexpr std::string_view kSerifFace = "Liberation Serif"; // for "Times New Roman"

struct TextFont {
    std::string_view control;
    Face face;
    int pixelSize;
    bool bold;
};
inline constexpr std::array<TextFont, 23> kTextFonts{{
    {"Text5", Face::Sans, 13, false}, // the help text
    {"Command2", Face::Serif, 16, false}, {"Command1", Face::Serif, 16, false},
    {"Text4", Face::Desktop, 12, false},  {"Text3", Face::Desktop, 12, false},
    {"Text2", Face::Desktop, 12, false},  {"text1", Face::Desktop, 12, false},
    {"Frame1", Face::Desktop, 12, false}, {"Frame2", Face::Sans, 11, true},
    {"Label2", Face::Sans, 18, true}, // Finish
    {"Label14", Face::Sans, 13, true},    {"Label13", Face::Sans, 13, true},
    {"Label12", Face::Sans, 13, true},    {"Label11", Face::Sans, 13, true},
    {"Label10", Face::Sans, 18, false}, // the title
    {"Label1", Face::Sans, 18, true},   // Start
    {"Label9", Face::Sans, 13, true},   // the congratulation line
    {"Label8", Face::Desktop, 12, false}, {"Label7", Face::Sans, 16, false}, // the status line
    {"Label3", Face::Sans, 24, true},     {"Label6", Face::Sans, 24, true},
    {"Label5", Face::Sans, 24, true},     {"Label4", Face::Sans, 24, true},
}};

// The texts drawn in the window's own font, which is the desktop's
// (Face::Desktop above): the caption above the status line and the names
// typed into the boxes. Whatever the desktop names, a player reads them in a
// sans face; on Windows the name may be one the system maps to a serif.
inline constexpr int kDesktopPixelSize = 12;
inline constexpr std::string_view kWinnerIs = "The Winner is:";
inline constexpr Rect kWinnerIsLabel{200, 32, 297, 16};
inline constexpr std::uint32_t kWinnerIsText = 0xC0C0FF; // over the black window
// Within each name box's border, lanes 1 to 4; the name starts at the left.
inline constexpr std::array<Rect, 4> kNameText{{
    {306, 210, 173, 21},
    {306, 242, 173, 21},
    {306, 274, 173, 21},
    {306, 306, 173, 21},
}};
inline constexpr std::uint32_t kNameInk = 0x000000;

} // namespace playerview
