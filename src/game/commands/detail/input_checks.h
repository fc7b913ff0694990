#pragma once
// Checks on values read from a stored string before they reach the board. Stored strings come
// from save files and the cloud, so a value the game itself could never record is refused.
#include <optional>
#include <string>
#include <string_view>

#include "engine/vec.h"
#include "game/common/element_type.h"
#include "game/common/led_type.h"

namespace game::detail {

using Problem = std::optional<std::string>;

// Each takes the value by reference, so one pointer type per field type serves every check.
Problem checkPosition(std::string_view key, const engine::Vec3& position);
Problem checkQuarterTurn(std::string_view key, const float& degrees);
Problem checkResistance(std::string_view key, const float& ohms);
Problem checkLedType(std::string_view key, const LedType& ledType);
// The criterion dialog takes no longer id, so a longer one was never recorded by the game.
Problem checkLevelId(std::string_view key, const std::string& id);

// The diode models every solved circuit holds; an LED can only name one of them.
bool isKnownDiodeModel(std::string_view name);

}  // namespace game::detail
