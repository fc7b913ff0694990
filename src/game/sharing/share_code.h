#pragma once
// A share code: one level and the solution that proves it, as text a teacher can type or put in
// a link. The first character is the format's version; the rest is Base64 (URL-safe alphabet) of
// the level record and the solution, packed field by field, followed by a CRC-32 of everything
// before it, so a mistyped or cut code is refused instead of opening some other level. Codes of
// version 1 (the record's JSON, compressed) still open; new codes are version 2.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/level.h"
#include "game/save/level_solution.h"

namespace game {

struct SharedLevel {
    Level level;
    LevelSolution solution;

    friend bool operator==(const SharedLevel&, const SharedLevel&) = default;
};

inline constexpr char kShareCodeVersion = '2';
// Far beyond a level a player builds on the board, far below what costs a reader time.
inline constexpr std::size_t kMaxShareCodeChars = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxSharedTextBytes = std::size_t{2} * 1024 * 1024;
inline constexpr std::size_t kMaxSharedTaps = 64;
// The level server keeps levels under codes of this many characters of the same alphabet.
inline constexpr std::size_t kShortCodeChars = 8;

// The code of a level; it is neither checked nor proven here (makeShareCode proves it first).
std::string writeShareCode(const SharedLevel& shared);

struct ShareCodeRead {
    std::optional<SharedLevel> shared;
    std::string problem;  // for the player: why the code was refused
};

// Reads a code typed, pasted or taken from a link ("...#level=CODE"); spaces and line breaks in
// it are ignored. The level is refused unless it passes the checks the game applies to every
// level it did not write itself, and the solution unless every item could be replayed.
[[nodiscard]] ShareCodeRead readShareCode(std::string_view text);

// The text as a code would be read: a link's fragment taken, spaces and line breaks dropped.
std::string cleanShareCode(std::string_view text);
struct ShareCodeMade {
    std::string code;                   // empty when the level may not be shared
    std::vector<std::string> problems;  // why not
};

// A level server's short code (8 characters of the code alphabet), not a code of its own.
bool isShortShareCode(std::string_view cleaned);

}  // namespace game
