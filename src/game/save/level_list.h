#pragma once
// The level list finds level n at index n - 1: the list, its buttons and the level flow all
// rely on it.
#include <vector>

#include "game/save/level.h"

namespace game {

// True when every level stands at the place its number names.
[[nodiscard]] bool levelsNumberedByPlace(const std::vector<Level>& levels);

// Each incoming level keeps whether the player had opened the level of the same number.
void keepLocksByNumber(const std::vector<Level>& before, std::vector<Level>& incoming);

}  // namespace game
