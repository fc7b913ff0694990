#pragma once
// The LED colour record: the colour, the solver's diode model for it and the voltage window in
// which it lights (above maxVoltage it bursts).
#include <optional>
#include <string>

#include "engine/vec.h"

namespace game {

struct LedType {
    engine::Color color;
    std::string diodeName;
    // The LED menu's button for this colour, as its index in the menu; commands never carry one.
    std::optional<int> button;
    float minVoltage = 0;
    float maxVoltage = 0;

    // A copy with every field but the button, which stays unset.
    LedType getRawLedType() const {
        LedType raw = *this;
        raw.button.reset();
        return raw;
    }
    friend bool operator==(const LedType&, const LedType&) = default;
};

}  // namespace game
