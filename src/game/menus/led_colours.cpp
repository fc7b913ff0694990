#include "game/menus/led_colours.h"

namespace game {

std::vector<LedType> defaultLedTypes() {
    return {
        {{1, 0.15f, 0.15f, 1}, "redLed", 0, 1.7f, 2.2f},
        {{1, 0.55f, 0, 1}, "orangeLed", 1, 1.9f, 2.4f},
        {{1, 0.9f, 0.1f, 1}, "yellowLed", 2, 2.2f, 2.7f},
        {{0.1f, 0.95f, 0.25f, 1}, "greenLed", 3, 3.0f, 3.6f},
        {{0.2f, 0.45f, 1, 1}, "blueLed", 4, 3.1f, 3.7f},
    };
}

}  // namespace game
