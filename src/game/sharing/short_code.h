#pragma once
// The level server's short codes: eight characters a pupil can read off a board and type, for a
// level the server keeps. Digits and capitals without 0, 1, I and O, which are read for one
// another; lower case is taken as capitals.
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kShortCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The short code a cleaned text names, in capitals; none unless it is kShortCodeChars characters
// of the alphabet.
std::optional<std::string> shortCodeOf(std::string_view cleaned);

}  // namespace game
