#pragma once
// Whether one component meets its criterion in the solved circuit.
#include "game/common/element_level_data.h"
#include "game/cores/core_element.h"

namespace game {

// The first enabled criterion decides: voltage window, then current window, then the LED
// lit test; none enabled passes. Non-diodes are judged on magnitudes at 32-bit precision,
// diodes and LEDs on their signed values. ledLit is what the player sees of the LED (lit and
// not burst), so a level never passes on an LED that stayed dark on screen.
bool levelPassed(const ElementLevelData& criterion, const CoreElement& core, bool ledLit);

}  // namespace game
