#pragma once
// Every dialog of the game, named once, from the bottom layer up: a dialog opens over the ones
// above it in this list. The front end draws each open dialog by its id.
#include <cstddef>
#include <cstdint>

namespace game {

enum class DialogId : std::uint8_t {
    Code,         // "Play a code" of the challenges list
    MyLevels,     // the player's own levels
    LevelName,    // names a new level of My Levels
    CircuitName,  // names a new circuit
    Circuits,     // the saved circuits to open or delete
    Help,
    Settings,
    Instructions,  // the open level's instructions
    LevelInfo,     // the level editor's details of the open level
    Criterion,     // the level editor's criterion of one component
    Status,        // a level's outcome
    Share,         // the code of a level just shared, from the outcome of a level of My Levels too
};
// Counted up to the last dialog: one added after it moves this.
inline constexpr std::size_t kDialogCount = static_cast<std::size_t>(DialogId::Share) + 1;

}  // namespace game
