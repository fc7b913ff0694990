/*
 * Turns the open level into one JSON object for tools, reading the session without changing it.
 * levelReport() walks the board's elements and joins three sources for each: the criterion in its
 * level data, the solver's reading and the latest pass result. Null stands for "not known" or
 * "does not apply" throughout, so the keys stay the same in every state of the level. The ordered
 * JSON type writes keys in the order they are added here.
 */
#include "game/session/level_report.h"

#include <cmath>

#include "game/common/float_text.h"
#include "game/session/game_session.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The criterion that decides, in the order the pass test tries them.
Json criterionJson(const ElementLevelData& data) {
    // The first flag that is set wins: with both the voltage and the current flag on, only the
    // voltage range is reported.
    if (data.useVoltageCutoff) {
        return {{"kind", "voltage"},
                {"min", asWritten(data.minVoltage)},
                {"max", asWritten(data.maxVoltage)}};
    }
    if (data.useCurrentCutOff) {
        return {{"kind", "current"},
                {"min", asWritten(data.minCurrent)},
                {"max", asWritten(data.maxCurrent)}};
    }
    // The limits are written as null, not left out, so a reader finds the same three keys for
    // every kind.
    if (data.checkForOnState) return {{"kind", "lit"}, {"min", nullptr}, {"max", nullptr}};
    return {{"kind", "none"}, {"min", nullptr}, {"max", nullptr}};
}

// A 64-bit reading JSON can carry; a solver NaN becomes null.
Json reading(double value) {
    // Infinities become null as well.
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

}  // namespace

Json levelReport(const GameSession& game) {
    const LevelMakerHandler& levels = game.levels;
    // Also guards the uses of currentLevel at the end, which do not test it again.
    if (!levels.enableLevelMode || !levels.currentLevel) return nullptr;
    Json criteria = Json::array();
    const Board& board = game.controller.board();
    for (ElementHandle handle : game.controller.elementsParent().elements) {
        const Element* element = board.element(handle);
        if (!element || !board.live(handle)) continue;
        const ElementLevelData& data = element->levelConfigs.levelData;
        const VoltageAndCurrent measured =
            element->coreElement ? element->coreElement->getVAndI() : VoltageAndCurrent{};
        const VisibleState seen = game.behaviours.visibleState(handle);
        const auto result = levels.simulationResults.find(element->elementId);
        // The JSON library makes an object of a braced list only when every entry is a pair
        // starting with a string; one entry of another shape would turn the whole into an array.
        Json item = {{"elementId", data.elementId},
                     {"elementType", elementTypeName(element->elementType)}};
        item.update(criterionJson(data));
        item["voltage"] = reading(measured.voltage);
        item["current"] = reading(measured.current);
        // A burst part is reported as not lit, even if its lit state is still set.
        item["lit"] = seen.lit && !seen.burst;
        // Null means no result is recorded for this element, which is different from false, a
        // failed check.
        item["passed"] =
            result == levels.simulationResults.end() ? Json(nullptr) : Json(result->second);
        criteria.push_back(std::move(item));
    }
    Json goals = Json::array();
    for (const GoalLine& goal : levels.goalLines())
        goals.push_back(
            {{"elementId", goal.elementId}, {"passed", goal.passed}, {"text", goal.text}});
    Json stars = nullptr;
    // The run's figures are read only when there is an award; until then "stars" stays null.
    if (const auto& award = levels.award()) {
        const LevelRun& run = levels.passingRun();
        stars = {{"stars", award->stars},        {"firstStart", award->firstStart},
                 {"goalMet", award->goalMet},    {"starts", run.starts},
                 {"partsInUse", run.partsInUse}, {"batteryPower", reading(run.batteryPower)}};
    }
    return {{"number", levels.currentLevelNo},
            {"instructions", levels.currentLevel->instructions},
            {"elementsFixedMode", levels.currentLevel->elementsFixedMode},
            {"switchMode", levels.currentLevel->switchMode},
            {"passed", levels.passed() ? Json(*levels.passed()) : Json(nullptr)},
            {"criteria", std::move(criteria)},
            {"goals", std::move(goals)},
            {"stars", std::move(stars)}};
}

}  // namespace game
