#pragma once

// What the timers and buttons run. Each reads and writes the race state only
// through Controls, does its steps in a fixed order, lanes 1 to 4, and keeps
// nothing from one call to the next.

#include "controls.h"
#include "step_generator.h"

#include <optional>
#include <string_view>

namespace race {

// Timer1: move every car by its own random step; on a finish stop the race and
// greet the highest lane at or past the threshold.
void raceTick(Controls& controls, StepGenerator& steps);

// Timer2: name the highest lane at or past the threshold in the status line.
// The line is written once, with that lane's text, and not at all when it
// already shows it: a result that stands costs nothing to keep.
void announcerTick(Controls& controls);

// What the announcer would write now, if anything: the win text of the
// highest lane at or past the threshold, unless the status line shows it
// already. While this is empty the announcer has nothing to do, and nothing
// but a race tick or Reset can give it something.
std::optional<std::string_view> announcementDue(const Controls& controls);

// "Start Drag".
void start(Controls& controls);

// "Reset Drag": status line back, race stopped, every car back to the top.
void reset(Controls& controls);

// A click into a lane's name box blanks it to one space.
void nameBoxClick(Controls& controls, int lane);

} // namespace race
