#include "operations.h"

#include "lanes.h"

#include <string>

namespace race {

void raceTick(Controls& controls, StepGenerator& steps) {
    for (const Lane& lane : kLanes) {
        const float r = steps.reseedAndDraw();
        const float position = controls.carTop(lane.number);
        const double step = static_cast<double>(StepGenerator::stepFor(r));
        controls.setCarTop(lane.number, static_cast<float>(step + position));
    }

    // All cars have moved before this check, so lane order gives no head start. Tops of 7500 and
    // 7490 with steps of 60 and 80 both finish in one tick, and the later lane's greeting
    // overwrites the earlier.
    bool finished = false;
    for (const Lane& lane : kLanes) {
        if (controls.carTop(lane.number) >= kFinishThreshold) {
            finished = true;
        }
    }
    if (!finished) {
        return;
    }

    controls.setRaceTimerEnabled(false);

    for (const Lane& lane : kLanes) {
        if (controls.carTop(lane.number) >= kFinishThreshold) {
            std::string text{kGreeting};
            text += controls.nameText(lane.number);
            controls.setGreetingCaption(text);
        }
    }
}

std::optional<std::string_view> announcementDue(const Controls& controls) {
    // Lanes 1 to 4, the last at or past the threshold standing.
    std::optional<std::string_view> text;
    for (const Lane& lane : kLanes) {
        if (controls.carTop(lane.number) >= kFinishThreshold) {
            text = lane.winText;
        }
    }
    if (text && controls.statusCaption() == *text) {
        return std::nullopt;
    }
    return text;
}

void announcerTick(Controls& controls) {
    if (const std::optional<std::string_view> text = announcementDue(controls)) {
        controls.setStatusCaption(*text);
    }
}

void start(Controls& controls) {
    controls.setRaceTimerEnabled(true);
}

void reset(Controls& controls) {
    controls.setStatusCaption(kStillRunning);
    controls.setRaceTimerEnabled(false);
    for (const Lane& lane : kLanes) {
        controls.setCarTop(lane.number, kStartPosition);
    }
}

void nameBoxClick(Controls& controls, int lane) {
    controls.setNameText(lane, " ");
}

} // namespace race
