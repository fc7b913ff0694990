/*
 * Decides whether a level from outside can be used, and returns the first reason against it. The
 * checks run from cheap to costly: the number, the criteria, the circuit's size, then each circuit
 * item, which is parsed in full and dropped again.
 */
#include "game/cloud/level_checks.h"

#include <cmath>

#include "game/commands/circuit_string.h"
#include "game/common/text_limits.h"

namespace game {
namespace {

std::optional<std::string> criterionProblem(const ElementLevelData& data) {
    if (data.elementId.size() > kMaxLevelIdBytes)
        return "its level id is longer than " + std::to_string(kMaxLevelIdBytes) + " bytes";
    // A NaN or an infinity in one of the four bounds rejects the level; whether minimum and
    // maximum are in order is not checked here.
    for (const float bound : {data.minVoltage, data.maxVoltage, data.minCurrent, data.maxCurrent}) {
        if (!std::isfinite(bound)) return "a criterion bound is not a finite number";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> levelProblem(const Level& level, std::size_t position) {
    // The level list and the level flow find level n at index n - 1.
    if (level.levelNo != static_cast<std::int64_t>(position) + 1)
        return "level number " + std::to_string(level.levelNo) + " stands at place " +
               std::to_string(position + 1);
    for (std::size_t i = 0; i < level.elementLevelDataList.size(); ++i) {
        if (auto problem = criterionProblem(level.elementLevelDataList[i]))
            return "criterion " + std::to_string(i) + ": " + *problem;
    }
    // The size must pass before the split, so an oversized circuit is turned away before its
    // pieces are allocated and parsed.
    if (auto problem = circuitSizeProblem(level.circuitEntry.commandKVs)) return problem;
    const auto pieces = splitCircuitString(level.circuitEntry.commandKVs);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // An empty piece has no problem text and passes, but it still counts in i, so the reported
        // number matches the piece's place in the stored string.
        if (auto read = readCircuitItem(pieces[i]); !read.problem.empty())
            return "circuit item " + std::to_string(i) + ": " + read.problem;
    }
    return std::nullopt;
}

}  // namespace game
