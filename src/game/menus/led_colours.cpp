#include "game/menus/led_colours.h"

#include "game/cores/diode_core.h"

namespace game {

std::vector<LedType> defaultLedTypes() {
    return {
        // A deep red and a bluish green: lighter or darker than their neighbours, so the five
        // stay apart for players who lack red or green cones (an orange-red next to a yellow
        // and a yellow next to a grass green looked alike to them).
        {kRedLedColour, "redLed", 0, 1.7f, 2.2f},
        {{1, 0.5f, 0.08f, 1}, "orangeLed", 1, 1.9f, 2.4f},
        {{1, 0.93f, 0.1f, 1}, "yellowLed", 2, 2.2f, 2.7f},
        {{0.1f, 0.9f, 0.52f, 1}, "greenLed", 3, 3.0f, 3.6f},
        {{0.2f, 0.45f, 1, 1}, "blueLed", 4, 3.1f, 3.7f},
    };
}

std::optional<engine::Color> ledColourOf(std::string_view diodeName) {
    // Read for every LED in every frame: made once.
    static const std::vector<LedType> types = defaultLedTypes();
    for (const LedType& type : types)
        if (type.diodeName == diodeName) return type.color;
    return std::nullopt;
}

}  // namespace game
