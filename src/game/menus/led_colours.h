#pragma once
// The LED colours the LED menu offers, in menu order, each with the diode model the solver uses
// and the voltage window in which it lights. Stored circuits carry these records: keep them stable.
#include <vector>

#include "game/common/led_type.h"

namespace game {

// Each entry's button is its index in the menu.
std::vector<LedType> defaultLedTypes();

}  // namespace game
