#pragma once
// The longest circuit name and level id the game takes, in bytes of UTF-8. The name dialog and
// the criterion dialog stop taking characters here, and the readers of stored circuits and of
// cloud levels hold what they read to the same limits, so the game never writes what it would
// refuse to read back.
#include <cstddef>

namespace game {

// What the name input has always held at most, so no name the game ever stored is past it.
inline constexpr std::size_t kMaxCircuitNameBytes = 120;
// Level ids name a component in a challenge ("B1", "R2") and travel inside every circuit
// string of the level.
inline constexpr std::size_t kMaxLevelIdBytes = 32;

}  // namespace game
