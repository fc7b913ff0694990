#pragma once
// The longest circuit name and level id the game takes, in bytes of UTF-8. The name dialog and
// the criterion dialog stop taking characters here, and the readers of stored circuits and of
// cloud levels hold what they read to the same limits, so the game never writes what it would
// refuse to read back.
#include <cstddef>

namespace game {

// What the name input has always held at most.
inline constexpr std::size_t kMaxCircuitNameBytes = 120;
// What the save reader takes: earlier versions numbered a repeated name ("name (2)") past the
// input's limit, and those circuits must still open. The longest number fits.
inline constexpr std::size_t kMaxStoredCircuitNameBytes = kMaxCircuitNameBytes + 16;
// Level ids name a component in a challenge ("B1", "R2") and travel inside every circuit
// string of the level.
inline constexpr std::size_t kMaxLevelIdBytes = 32;

}  // namespace game
