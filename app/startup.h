#pragma once

namespace window {
class Form1;
}

namespace app {

// The desktop's font as the window's controls take it over. Call before
// creating Form1.
void settleDesktopFont();

// Shows the window centred on the screen with the keyboard focus in text1.
void showAtStartUp(window::Form1& form);

} // namespace app
