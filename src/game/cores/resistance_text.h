#pragma once
// The short text of a resistance in ohms: "220", "4.7k", "1.5M" (up to 7 significant digits).
#include <string>

namespace game {

std::string resistanceText(float ohms);

}  // namespace game
