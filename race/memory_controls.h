#pragma once

// Controls held in plain memory: for running races without a window.

#include "controls.h"
#include "lanes.h"

#include <array>
#include <string>

namespace race {

class MemoryControls final : public Controls {
public:
    // Values as the window has them when it first opens.
    std::array<float, kLaneCount> tops{};
    bool raceTimerEnabled = false;
    std::string status{kStillRunning};
    std::string greeting;
    std::array<std::string, kLaneCount> names{};

    float carTop(int lane) const override { return tops.at(index(lane)); }
    void setCarTop(int lane, float twips) override { tops.at(index(lane)) = twips; }
    void setRaceTimerEnabled(bool enabled) override { raceTimerEnabled = enabled; }
    std::string statusCaption() const override { return status; }
    void setStatusCaption(std::string_view text) override { status = text; }
    void setGreetingCaption(std::string_view text) override { greeting = text; }
    std::string nameText(int lane) const override { return names.at(index(lane)); }
    void setNameText(int lane, std::string_view text) override { names.at(index(lane)) = text; }

private:
    static std::size_t index(int lane) { return static_cast<std::size_t>(lane - 1); }
};

} // namespace race
