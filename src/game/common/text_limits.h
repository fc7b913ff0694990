#pragma once
// The longest text each dialog field takes, in bytes of UTF-8. The name dialog and the
// criterion dialog stop taking characters here, and the readers of stored circuits and of cloud
// levels hold names and ids to the same limits, so the game never writes what it would refuse to
// read back.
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

// A level's instructions: the longest shipped level has about 200 bytes, and an author may write
// ten times as much. The readers take instructions of any length, so a longer text written
// elsewhere still opens, and the field keeps it whole: typing adds nothing past this.
inline constexpr std::size_t kMaxLevelInstructionsBytes = 2000;
// A typed number: a level number or a criterion bound, with room for a long decimal fraction.
inline constexpr std::size_t kMaxNumberTextBytes = 32;

}  // namespace game
