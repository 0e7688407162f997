#pragma once

// What Form1 tells assistive technology, a screen reader above all: the
// window as a frame with its title, the status line as its status bar,
// labelled by the winner heading, the controls named as the screen shows
// them, and the status line and the greeting announced the moment they
// change, wherever the keyboard focus is.

class QWidget;

namespace window {

class BuiltControls;

// Sets up `form`, built with `controls`, for assistive technology. Nothing of
// this shows on the screen.
void exposeToAssistiveTechnology(QWidget& form, const BuiltControls& controls);

} // namespace window
