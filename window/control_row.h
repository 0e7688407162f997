#pragma once

// What one row of the control table says about a control of Form1.

#include <cstdint>
#include <string_view>

namespace window {

// DemandTimer: a timer whose firings wait until something is due (demand_timer.h).
enum class Kind { TextBox, HelpTextBox, Button, Timer, DemandTimer, Frame, Line, Label, Picture };

enum class Face { WindowFont, Sans, Serif };

struct FontChoice {
    Face face = Face::WindowFont;
    int pixelSize = 0; // at 96 dpi: 9.75 pt is 13 px, 12 pt 16 px, ...
    bool bold = false;
};

// The window's own font: the desktop's face at the size the window was laid
// out for, 9 pt on a 96 dpi screen, whatever size the desktop asks for.
inline constexpr FontChoice kWindowFont{Face::WindowFont, 12, false};

inline constexpr std::uint32_t kSystemColour = 0xFFFFFFFFu;

// The window was designed on a desktop whose text boxes are black text on
// white. Where a text box is given one colour of that pair, the other is the
// design's, whatever the player's desktop theme: a dark theme would otherwise
// put white names on yellow, black help text on dark grey.
inline constexpr std::uint32_t kDesignBoxText = 0x000000;
inline constexpr std::uint32_t kDesignBoxBackground = 0xFFFFFF;

enum Flag : unsigned {
    NoFlags = 0,
    Transparent = 1u << 0, // label shows what lies below, but for its text
    Centred = 1u << 1,
    Sunken = 1u << 2, // sunken single border
    Dashed = 1u << 3,
    Enabled = 1u << 4, // timers only
};

struct ControlRow {
    Kind kind;
    std::string_view name;
    std::string_view text;
    // Twips. Lines use (x, y) to (x2, y2); everything else x, y, width, height.
    int x, y, w, h;
    std::uint32_t foreground; // 0xRRGGBB or kSystemColour
    std::uint32_t background;
    FontChoice font;
    unsigned flags;
    int tabIndex; // -1: takes no place in the focus numbering
    int intervalMs;
    std::string_view picture; // resource path of a car picture
};

} // namespace window
