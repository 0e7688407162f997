#pragma once

// The race keeps no variables of its own: its whole state lives in control
// properties. The operations reach them only through this interface, so the
// same code drives the real window and an in-memory stand-in.

#include <string>
#include <string_view>

namespace race {

class Controls {
public:
    virtual ~Controls() = default;

    // `Top` of the lane's car picture, in twips; always a whole number.
    virtual float carTop(int lane) const = 0;
    virtual void setCarTop(int lane, float twips) = 0;

    // `Enabled` of Timer1: while true, the race tick runs.
    virtual void setRaceTimerEnabled(bool enabled) = 0;

    // `Caption` of Label7, UTF-8.
    virtual std::string statusCaption() const = 0;
    virtual void setStatusCaption(std::string_view text) = 0;

    // `Caption` of Label9.
    virtual void setGreetingCaption(std::string_view text) = 0;

    // `Text` of the lane's name box, UTF-8.
    virtual std::string nameText(int lane) const = 0;
    virtual void setNameText(int lane, std::string_view text) = 0;
};

} // namespace race
