#pragma once
// The player's edits that solve a level: what proves a level playable before players get it.
#include <string>
#include <vector>

#include "engine/vec.h"

namespace game {

struct LevelSolution {
    std::string edits;               // the player's edits, a circuit command string
    std::vector<engine::Vec3> taps;  // components tapped while the simulation runs

    friend bool operator==(const LevelSolution&, const LevelSolution&) = default;
};

}  // namespace game
