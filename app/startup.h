#pragma once

#include <QLoggingCategory>
#include <functional>

namespace window {
class Form1;
}

namespace app {

// What the start-up chose, and Qt's messages when it cannot start:
// QT_LOGGING_RULES=quorvane.startup.debug=true.
Q_DECLARE_LOGGING_CATEGORY(startupLog)

// The desktop's font as the window's controls take it over. Call before
// creating Form1.
void settleDesktopFont();

// Shows the window centred on the screen with the keyboard focus in text1,
// then calls `shown`. Under some X window managers the window shows a moment
// after the call returns.
void showAtStartUp(window::Form1& form, const std::function<void()>& shown = {});

} // namespace app
