#pragma once

namespace window {

class Form1;

// The desktop's font as the window's controls take it over. Under Windows
// the desktop may name a font that the system only maps to a face of its
// choosing (Wine without Windows' own fonts maps it to a serif); the window
// then keeps to sans in the face it carries. Call before creating Form1.
void settleDesktopFont();

// Shows the window centred on the screen with the keyboard focus in text1.
void showAtStartUp(Form1& form);

} // namespace window
