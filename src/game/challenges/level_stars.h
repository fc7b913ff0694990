#pragma once
// Stars for a passed level: one for solving it, one for solving it at the first simulation
// start, one for the author's goal of fewer parts or lower power (given when the level sets
// no goal).
#include <string>

#include "game/save/level.h"

namespace game {

// What the passing board did.
struct LevelRun {
    int starts = 0;           // simulation starts since the level opened (switch taps not counted)
    int partsInUse = 0;       // parts carrying current
    double batteryPower = 0;  // watts drawn from every battery together
};

struct StarAward {
    int stars = 0;
    bool firstStart = false;
    bool goalMet = false;
};

StarAward starsFor(const Level& level, const LevelRun& run);

// The third star's goal in the player's words: "5 parts or fewer", "0.07 W or less", or "" when
// the level sets none.
std::string starGoalText(const Level& level);

}  // namespace game
