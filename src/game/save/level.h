#pragma once
// A challenge level and the criteria its components are judged by.
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/element_level_data.h"
#include "game/save/circuit_entry.h"

namespace game {

struct Level {
    std::int32_t levelNo = 0;  // from 1; level n sits at index n - 1 of the level list
    std::string instructions;
    bool locked = true;
    bool elementsFixedMode = false;
    bool switchMode = false;
    std::vector<ElementLevelData> elementLevelDataList;
    CircuitEntry circuitEntry;  // fileName is levelNo as decimal text

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace game
