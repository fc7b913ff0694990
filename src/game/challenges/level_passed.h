#pragma once
// Whether one component meets its criterion in the solved circuit.
#include "game/common/element_level_data.h"
#include "game/cores/core_element.h"

namespace game {

// What the player sees of the component when it is judged.
struct SeenComponent {
    bool lit = false;     // an LED lit and not burst
    bool failed = false;  // burst, burnt or blown
};

// The first enabled criterion decides: voltage window, then current window, then the LED
// lit test; none enabled passes. Non-diodes are judged on magnitudes at 32-bit precision,
// diodes and LEDs on their signed values. A component the player saw fail fails any criterion
// it has, whatever its readings, and a level never passes on an LED that stayed dark on screen.
bool levelPassed(const ElementLevelData& criterion, const CoreElement& core, SeenComponent seen);

// The readings a criterion is held against: magnitudes at 32-bit precision for non-diodes,
// signed values for diodes and LEDs.
VoltageAndCurrent judgedReading(const CoreElement& core);

}  // namespace game
