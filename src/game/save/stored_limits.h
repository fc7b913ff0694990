#pragma once
// How much of each stored thing the game keeps, declared once. Every place data enters (the
// cloud's answers, a level set, a record given to `save-file encode`, the save itself) checks
// against these before it changes anything, so nothing is kept that the reader would refuse at
// the next start. The level server holds its tree to the same depth.
#include <cstddef>

namespace game {

// The save file as it is read back at start.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{64} << 20;
// The record's JSON: its Base64 text, four bytes for every three, fills the save file exactly.
inline constexpr std::size_t kMaxRecordJsonBytes = kMaxSaveFileBytes / 4 * 3;
// A list of 100,000 levels opens at once; no campaign comes near it.
inline constexpr std::size_t kMaxLevels = 100'000;
inline constexpr std::size_t kMaxSavedCircuits = 100'000;
inline constexpr std::size_t kMaxOwnLevels = 10'000;
// Switch taps of one solution: far more than any level needs.
inline constexpr std::size_t kMaxSolutionTaps = 64;
// One criterion per component; a circuit holds at most kMaxCircuitItems items.
inline constexpr std::size_t kMaxCriteriaPerLevel = 8000;
// Records nest four deep; the rest is room for keys the game does not know. Shallow enough
// that no reader or printer of a tree can run out of stack.
inline constexpr int kMaxJsonDepth = 32;

// What the cloud may answer.
inline constexpr std::size_t kMaxConfigBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLevelsBytes = std::size_t{16} << 20;

}  // namespace game
