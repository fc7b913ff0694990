#pragma once
// Reading a circuit command string from the command line's input, shared by the commands that
// replay one.
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The whole file, or standard input for "-"; a read that fails part way, or input past the
// size any circuit reaches, is refused, never taken for a shorter text. A trailing line break is
// dropped. Answers the problem, if any.
std::optional<std::string> readCircuitText(const std::string& path, std::string& text);

// Every item must read back and be replayable before the board sees any of it: a damaged
// string is refused whole, never half-built.
std::optional<std::string> checkCircuit(std::string_view circuit);

}  // namespace cli
