#pragma once
// Numbers as the game writes them on components: the shortest text that reads back as the
// same 32-bit value ("2.2", not "2.2000000476837158").
#include <string>

namespace game {

std::string shortestText(float value);

}  // namespace game
