#include "game/challenges/level_stars.h"

#include "game/challenges/goal_text.h"

namespace game {

StarAward starsFor(const Level& level, const LevelRun& run) {
    StarAward award;
    award.firstStart = run.starts <= 1;
    const bool partsMet = level.starParts <= 0 || run.partsInUse <= level.starParts;
    // Compared at the precision the goal is stored in, so a goal of exactly the reference
    // circuit's power is met by it.
    const bool powerMet =
        level.starPower <= 0 || static_cast<float>(run.batteryPower) <= level.starPower;
    award.goalMet = partsMet && powerMet;
    award.stars = 1 + (award.firstStart ? 1 : 0) + (award.goalMet ? 1 : 0);
    return award;
}

std::string starGoalText(const Level& level) {
    if (level.starParts > 0) return std::to_string(level.starParts) + " parts or fewer";
    if (level.starPower > 0) return powerText(level.starPower) + " or less";
    return {};
}

}  // namespace game
