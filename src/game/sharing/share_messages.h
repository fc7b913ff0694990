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
inline constexpr std::string_view kShortCodeUnknown =
    "No level is shared under that short code. Check it and try again.";
inline constexpr std::string_view kShortCodeUnreachable =
    "The level server could not be reached, so short codes cannot open now. Try again, or ask "
    "for the full code.";
// The share dialog's line under the code, while the server is asked, then its answer.
inline constexpr std::string_view kShortCodeAsking = "Asking the level server for a short code...";
// Followed by the short code.
inline constexpr std::string_view kShortCodeShown = "Short code: ";
inline constexpr std::string_view kShortCodeNone =
    "The level server could not be reached: give the long code.";
inline constexpr std::string_view kShareNeedsPass =
    "Pass the level first: the edits that pass it prove it can be solved.";
// Followed by the first reason.
inline constexpr std::string_view kShareRefused = "This level cannot be shared yet: ";
// Followed by the reason.
inline constexpr std::string_view kShareCodeUnusable =
    "That code holds a level this game cannot open: ";

}  // namespace game
