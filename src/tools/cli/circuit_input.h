#pragma once
// Reading a circuit command string from the command line's input, shared by the commands that
// replay one.
#include <optional>
#include <string>
#include <string_view>

#include "engine/vec.h"

namespace cli {

// The whole file, or standard input for "-"; a read that fails part way, or input past the
// size any circuit reaches, is refused, never taken for a shorter text. A trailing line break is
// dropped. Answers the problem, if any.
std::optional<std::string> readCircuitText(const std::string& path, std::string& text);

// "X,Y": a world position on the board, for a tap.
std::optional<engine::Vec3> parseTap(std::string_view text);

}  // namespace cli
