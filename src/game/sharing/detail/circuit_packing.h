#pragma once
// A circuit command string in a packed level: its commands field by field (block steps for
// positions, a kind or an id taken from the level's parts where they match) when the string is
// exactly what the game writes for them, and as its text otherwise.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/element_level_data.h"
#include "game/sharing/detail/field_packing.h"

namespace game::detail {

void writeCircuit(FieldWriter& out, std::string_view circuit,
                  const std::vector<ElementLevelData>& parts);
// None when the fields are damaged; the string itself is checked by the caller.
std::optional<std::string> readCircuit(FieldReader& in, const std::vector<ElementLevelData>& parts);

}  // namespace game::detail
