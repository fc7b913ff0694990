#pragma once
// Levels that arrive from outside the game (the cloud) are replayed on the player's board, so
// each one must be something the game itself could have written.
#include <optional>
#include <string>

#include "game/save/level.h"

namespace game {

// Why the level must not be used, if it must not. `position` is its place in the list, from 0.
std::optional<std::string> levelProblem(const Level& level, std::size_t position);

}  // namespace game
