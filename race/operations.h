#pragma once

// What the timers and buttons run. Each reads and writes the race state only
// through Controls, does its steps in a fixed order, lanes 1 to 4, and keeps
// nothing from one call to the next.

#include "controls.h"
#include "step_generator.h"

namespace race {

// Timer1: move every car by its own random step; on a finish stop the race and
// greet the highest lane at or past the threshold.
void raceTick(Controls& controls, StepGenerator& steps);

// Timer2: name the highest lane at or past the threshold in the status line.
void announcerTick(Controls& controls);

// "Start Drag".
void start(Controls& controls);

// "Reset Drag": status line back, race stopped, every car back to the top.
void reset(Controls& controls);

// A click into a lane's name box blanks it to one space.
void nameBoxClick(Controls& controls, int lane);

} // namespace race
