#pragma once
// What the player is told when a code cannot be opened.
#include <string_view>

namespace game {

inline constexpr std::string_view kShareCodeEmpty = "Type or paste a level code first.";
inline constexpr std::string_view kShareCodeTooLong = "That code is too long to be a level code.";
inline constexpr std::string_view kShareCodeDamaged =
    "That is not a level code, or a character is wrong or missing. Check it and try again.";
inline constexpr std::string_view kShareCodeNewer =
    "That level was shared from a newer version of Voltwork. Update the game to play it.";
inline constexpr std::string_view kShareCodeTooBig = "That code holds more than one level can.";
inline constexpr std::string_view kShortShareCodeNeedsServer =
    "Short level codes open only from the level server. Ask for the full code.";
inline constexpr std::string_view kShareNeedsPass =
    "Pass the level first: the edits that pass it prove it can be solved.";
// Followed by the first reason.
inline constexpr std::string_view kShareRefused = "This level cannot be shared yet: ";
// Followed by the reason.
inline constexpr std::string_view kShareCodeUnusable =
    "That code holds a level this game cannot open: ";

}  // namespace game
