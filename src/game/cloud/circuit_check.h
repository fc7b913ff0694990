#pragma once
// A circuit command string from outside the player's own board (a file, a share code) is
// checked whole before the board sees any of it: a damaged string is refused, never half-built.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Why the string cannot be replayed: past the size limits, or the first item that does not read
// back or could not have been recorded, with the start of its text.
std::optional<std::string> circuitProblem(std::string_view circuit);

}  // namespace game
