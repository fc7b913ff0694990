#pragma once
// The LED colours the LED menu offers, in menu order, each with the diode model the solver uses
// and the voltage window in which it lights. Stored circuits carry these records: keep the names
// and windows stable. An LED is drawn in its model's colour from here, whatever colour its record
// was stored with, so the colours may be tuned.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/led_type.h"

namespace game {

// Each entry's button is its index in the menu.
std::vector<LedType> defaultLedTypes();
// The colour of a diode model on the menu; none for another name.
std::optional<engine::Color> ledColourOf(std::string_view diodeName);

}  // namespace game
