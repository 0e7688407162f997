/*
 * Holds the window's controls as 37 constant rows and the help text one of them shows; nothing
 * here runs on its own. A row's position matters: the text boxes come before the frames whose
 * areas they lie in, so that they stay on top of them. Focus order is kept apart from this, in the
 * tab column, where 23 rows use each number from 0 to 22 once and the timers, lines and pictures
 * have -1. For a line the w and h columns hold its end point, so Line7 runs leftwards from 3000 to
 * 120 and has no negative width.
 */
#include "control_table.h"

namespace window {

namespace {

// Short name that keeps the colour columns narrow. The value has its top byte set, while a
// 0xRRGGBB colour reaches 0xFFFFFF at most, so the marker can't be mistaken for a real colour, not
// even for white. Rows use it where they name no colour of their own.
constexpr std::uint32_t S = kSystemColour;

// Empty braces take the defaults of FontChoice: the WindowFont face, pixel size 0 and no bold.
// Timers, lines and pictures have no text but still carry this value, because the columns are
// filled by position and leaving one out would shift those after it.
constexpr FontChoice windowFont{};
// The size is in pixels at 96 dpi, not in points: points times 96 / 72 gives the number to pass,
// so 9.75 pt becomes 13 and 18 pt becomes 24. Weight has to be stated at each use, since the same
// size occurs both ways: 13 is regular in the help box and bold in the lane captions, 18 is
// regular for Label10 and bold for Start and Finish.
constexpr FontChoice sans(int px, bool bold) {
    return {Face::Sans, px, bold};
}
// Takes no weight, as the two buttons, its only users here, are both regular. Their 16 px equals
// 12 pt at 96 dpi.
constexpr FontChoice serif(int px) {
    return {Face::Serif, px, false};
}

} // namespace

// The adjacent literals are joined with nothing between them, so the space at the end of a piece
// is what keeps its last word apart from the next. The closing carriage return and line feed
// belong to the text and count towards its length. The view points at a literal, which lives as
// long as the program, so rows may copy it freely. It stands above the table because the Text5 row
// reads it.
const std::string_view kHelpText =
    "This program is a simple car racing game.  First of all, gather 4 people and each person "
    "puts there name in one of the boxes and takes a lane.  Once that is done, simply click the "
    "\"Start Drag\" button and off they go! watch the cars race to the end and first to the "
    "finish wins! To restart, press the \"Reset Drag\" button then click the \"Start Drag\" "
    "button again\r\n";

// clang-format off
const std::array<ControlRow, 37> kControls{{
    // kind              name        text                     x     y     w     h     fore      back      font             flags                          tab  ms  picture
    {Kind::HelpTextBox, "Text5",    kHelpText,               3480, 6840, 3735, 1815, 0x000000, S,        sans(13, false), NoFlags,                       21,  0,  {}},
    {Kind::Button,      "Command2", "Reset Drag",            5400, 1920, 1335,  495, S,        S,        serif(16),       NoFlags,                       20,  0,  {}},
    {Kind::Button,      "Command1", "Start Drag",            3840, 1920, 1335,  495, S,        S,        serif(16),       NoFlags,                       19,  0,  {}},
    {Kind::TextBox,     "Text4",    "",                      4560, 4560, 2655,  375, S,        0x00FF00, windowFont,      NoFlags,                       12,  0,  {}},
    {Kind::TextBox,     "Text3",    "",                      4560, 4080, 2655,  375, S,        0xFFFF00, windowFont,      NoFlags,                       11,  0,  {}},
    {Kind::TextBox,     "Text2",    "",                      4560, 3600, 2655,  375, S,        0xFF8000, windowFont,      NoFlags,                       10,  0,  {}},
    {Kind::TextBox,     "text1",    "",                      4560, 3120, 2655,  375, S,        0xFF0000, windowFont,      NoFlags,                        9,  0,  {}},
    {Kind::Timer,       "Timer2",   "",                         0,    0,    0,    0, S,        S,        windowFont,      Enabled,                       -1, 10,  {}},
    {Kind::Timer,       "Timer1",   "",                         0,    0,    0,    0, S,        S,        windowFont,      NoFlags,                       -1, 100, {}},
    {Kind::Frame,       "Frame1",   "Player Names",          4440, 2880, 2895, 2175, 0xFFFFFF, 0x000000, windowFont,      NoFlags,                       14,  0,  {}},
    {Kind::Frame,       "Frame2",   "Help! File",            3360, 6600, 3975, 2175, 0xC0FFFF, 0x000000, sans(11, true),  NoFlags,                       22,  0,  {}},
    {Kind::Line,        "Line7",    "",                      3000, 8520,  120, 8520, 0xFF0000, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Label,       "Label2",   "Finish",                 120, 8520, 2895,  375, 0x800000, 0xFFC0C0, sans(18, true),  Centred,                        1,  0,  {}},
    {Kind::Label,       "Label14",  "Lane no. 2",            3360, 3600, 1095,  375, 0xFFC080, S,        sans(13, true),  Transparent,                   18,  0,  {}},
    {Kind::Label,       "Label13",  "Lane no. 3",            3360, 4080, 1095,  375, 0xFFC080, S,        sans(13, true),  Transparent,                   17,  0,  {}},
    {Kind::Label,       "Label12",  "Lane no. 4",            3360, 4560, 1095,  375, 0xFFC080, S,        sans(13, true),  Transparent,                   16,  0,  {}},
    {Kind::Label,       "Label11",  "Lane no. 1",            3360, 3120, 1095,  375, 0xFFC080, S,        sans(13, true),  Transparent,                   15,  0,  {}},
    {Kind::Label,       "Label10",  kTitle,                  3120,    0, 4215,  495, 0x808080, S,        sans(18, false), Transparent | Centred,         13,  0,  {}},
    {Kind::Label,       "Label1",   "Start",                  120,    0, 2895,  375, 0xFFFFC0, 0xC0C0FF, sans(18, true),  Transparent | Centred,          0,  0,  {}},
    {Kind::Line,        "Line8",    "",                      3000,  960,  120,  960, 0x0000FF, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Line,        "Line6",    "",                      3000, 1560, 7440, 1560, 0xE0E0E0, S,        windowFont,      Dashed,                        -1,  0,  {}},
    {Kind::Label,       "Label9",   "",                      3120, 1200, 4215,  375, 0xC0FFC0, S,        sans(13, true),  Transparent | Centred,          8,  0,  {}},
    {Kind::Label,       "Label8",   "The Winner is:",        3000,  480, 4455,  255, 0xC0C0FF, S,        windowFont,      Transparent | Centred,          7,  0,  {}},
    {Kind::Label,       "Label7",   "RACE IS STILL RUNNING", 3120,  720, 4215,  375, 0x0000FF, 0xC0C0FF, sans(16, false), Centred | Sunken,               6,  0,  {}},
    {Kind::Line,        "Line1",    "",                       840,    0,  840, 10200, 0xC0C0C0, S,       windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Line,        "Line4",    "",                       120,    0,  120, 9120, 0xC0C0C0, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Line,        "Line5",    "",                      3000,    0, 3000, 8880, 0xC0C0C0, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Line,        "Line3",    "",                      2280,    0, 2280, 8880, 0xC0C0C0, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Line,        "Line2",    "",                      1560,    0, 1560, 8880, 0xC0C0C0, S,        windowFont,      NoFlags,                       -1,  0,  {}},
    {Kind::Picture,     "Image4",   "",                      2175,    0,  930,  930, S,        S,        windowFont,      NoFlags,                       -1,  0,  ":/assets/car4.bmp"},
    {Kind::Picture,     "Image3",   "",                      1560,    0,  750,  960, S,        S,        windowFont,      NoFlags,                       -1,  0,  ":/assets/car3.bmp"},
    {Kind::Picture,     "Image1",   "",                        45,    0,  900,  960, S,        S,        windowFont,      NoFlags,                       -1,  0,  ":/assets/car1.bmp"},
    {Kind::Label,       "Label3",   "1 ",                     360, 3840,  255,  735, 0xFF0000, S,        sans(24, true),  Transparent,                    2,  0,  {}},
    {Kind::Label,       "Label6",   "3 ",                    1800, 3840,  255,  735, 0xFFFF00, S,        sans(24, true),  Transparent,                    5,  0,  {}},
    {Kind::Label,       "Label5",   "4 ",                    2520, 3840,  255,  735, 0x00FF00, S,        sans(24, true),  Transparent,                    4,  0,  {}},
    {Kind::Picture,     "Image2",   "",                       810,    0,  810,  930, S,        S,        windowFont,      NoFlags,                       -1,  0,  ":/assets/car2.bmp"},
    {Kind::Label,       "Label4",   "2 ",                    1080, 3840,  255,  615, 0xFF8000, S,        sans(24, true),  Transparent,                    3,  0,  {}},
}};
// clang-format on

} // namespace window
