/*
 * Proves a level by playing it through playLevel() up to twice: once untouched, which must not
 * pass, and once with the reference solution, which must. Findings collect in
 * LevelProof::problems, and the proof stops early only when a play fails or the solution is absent
 * or damaged. The overload for a single level wraps it in a record and hands it to the other.
 */
#include "game/proving/level_proof.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "game/cloud/circuit_check.h"
#include "game/cloud/level_checks.h"
#include "game/commands/circuit_string.h"
#include "game/proving/level_play.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// A component counts once however many of the three checks it has, so one with both cutoffs adds
// 1.
int criteriaCount(const Level& level) {
    return static_cast<int>(std::count_if(
        level.elementLevelDataList.begin(), level.elementLevelDataList.end(), [](const auto& d) {
            return d.useVoltageCutoff || d.useCurrentCutOff || d.checkForOnState;
        }));
}

// Joins the ids of the criteria that did not pass with commas; the result is empty when none is
// listed as failing.
std::string failingIds(const Json& document) {
    std::string failing;
    for (const Json& criterion : document["criteria"]) {
        if (criterion["passed"].get<bool>()) continue;
        failing += (failing.empty() ? "" : ", ") + criterion["elementId"].get<std::string>();
    }
    return failing;
}

}  // namespace

// Reports only the first edit of another kind, numbered from one. Items that yield no command are
// skipped but still counted; proveLevel() has circuitProblem() look at the edits before calling
// this.
std::optional<std::string> fixedModeProblem(std::string_view solution) {
    const auto pieces = splitCircuitString(solution);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CircuitItemRead item = readCircuitItem(pieces[i]);
        if (!item.command) continue;
        const CommandType type = commandTypeOf(*item.command);
        if (type != CommandType::UPDATE_RESISTANCE && type != CommandType::UPDATE_LED) {
            return "the solution's item " + std::to_string(i + 1) + " is a " +
                   std::string(commandTypeName(type)) +
                   ", but a fixed level only lets the player change values and colours";
        }
    }
    return std::nullopt;
}

// The position counts from zero while playLevel() counts from one, so position 0 is played as
// level 1. A position past the end throws from at().
LevelProof proveLevel(const SaveDAO& record, std::size_t position, const LevelSolution* solution) {
    const Level& level = record.levels.at(position);
    const auto levelNo = static_cast<std::int32_t>(position + 1);
    LevelProof proof;
    proof.criteria = criteriaCount(level);
    if (auto problem = levelProblem(level, position)) proof.problems.push_back(*problem);
    if (proof.criteria == 0) proof.problems.push_back("no component carries a criterion");

    const LevelPlayResult bare = playLevel(record, levelNo, {});
    if (!bare.document) {
        proof.problems.push_back("the level does not open: " + bare.problem);
        return proof;
    }
    proof.bare = (*bare.document)["passed"].get<bool>();
    if (proof.bare) proof.problems.push_back("the board passes before the player does anything");

    if (!solution) {
        proof.problems.push_back("no reference solution");
        return proof;
    }
    if (auto problem = circuitProblem(solution->edits)) {
        proof.problems.push_back("the reference solution is damaged: " + *problem);
        return proof;
    }
    // A forbidden edit is noted without stopping, so the proof still tells whether the solution
    // passes.
    if (level.elementsFixedMode) {
        if (auto problem = fixedModeProblem(solution->edits)) proof.problems.push_back(*problem);
    }
    const LevelPlayResult solved = playLevel(record, levelNo, {solution->edits, solution->taps});
    if (!solved.document) {
        proof.problems.push_back("the reference solution cannot be played: " + solved.problem);
        return proof;
    }
    proof.solved = (*solved.document)["passed"].get<bool>();
    if (!proof.solved) {
        proof.problems.push_back(
            "the reference solution does not pass (failing: " + failingIds(*solved.document) + ")");
    }
    return proof;
}

LevelProof proveLevel(const Level& level, const LevelSolution& solution) {
    SaveDAO record;
    record.levels.push_back(level);
    // The level may carry its number from another record; here it stands at position 0, which is
    // level 1.
    record.levels.front().levelNo = 1;
    return proveLevel(record, 0, &solution);
}

}  // namespace game
