#pragma once
#include <string>
#include <utility>

namespace game {

// One stored circuit: the name the player sees and the command string that rebuilds it.
// The name is only ever a value inside the save record, never a path.
struct CircuitEntry {
    std::string fileName;
    std::string commandKVs;  // empty for a circuit created and never saved

    CircuitEntry() = default;
    CircuitEntry(std::string name, std::string commands)
        : fileName(std::move(name)), commandKVs(std::move(commands)) {}

    friend bool operator==(const CircuitEntry&, const CircuitEntry&) = default;
};

}  // namespace game
