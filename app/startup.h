#pragma once

#include <functional>

namespace window {
class Form1;
}

namespace app {

// The desktop's font as the window's controls take it over. Call before
// creating Form1.
void settleDesktopFont();

// Shows the window centred on the screen with the keyboard focus in text1,
// then calls `shown`. Under some X window managers the window shows a moment
// after the call returns.
void showAtStartUp(window::Form1& form, const std::function<void()>& shown = {});

} // namespace app
