#pragma once
// The default record that ships with the game (resources/levels.json, plain JSON of a SaveDAO),
// built into the binary so the game and its tools find it from any working directory.
#include <string_view>

namespace game {

std::string_view packagedLevelsText();

}  // namespace game
