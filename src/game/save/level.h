#pragma once
// A challenge level and the criteria its components are judged by.
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/element_level_data.h"
#include "game/save/circuit_entry.h"

namespace game {

inline constexpr std::int32_t kMaxStars = 3;

struct Level {
    std::int32_t levelNo = 0;  // from 1; level n sits at index n - 1 of the level list
    std::string instructions;
    bool locked = true;
    // Stars the player has won here, 0 (not solved yet) to 3; a replay never lowers them.
    std::int32_t stars = 0;
    bool elementsFixedMode = false;
    bool switchMode = false;
    // The third star's goal, set by the level's author: at most this many parts carrying
    // current, or at most this many watts drawn from the batteries; 0 sets no such goal.
    std::int32_t starParts = 0;
    float starPower = 0;
    std::vector<ElementLevelData> elementLevelDataList;
    CircuitEntry circuitEntry;  // fileName is levelNo as decimal text

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace game
