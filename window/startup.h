#pragma once

namespace window {

class Form1;

// Shows the window centred on the screen with the keyboard focus in text1.
void showAtStartUp(Form1& form);

} // namespace window
