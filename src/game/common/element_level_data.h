#pragma once
// One component's pass criterion in a challenge level, and the level id that matches it to the
// component on the board.
#include <string>

#include "game/common/element_type.h"

namespace game {

struct ElementLevelData {
    ElementType elementType = ElementType::BATTERY_AA;
    std::string elementId;  // the level id; empty means the component has none
    bool useVoltageCutoff = false;
    float maxVoltage = 0;
    float minVoltage = 0;
    bool useCurrentCutOff = false;
    float minCurrent = 0;
    float maxCurrent = 0;
    bool checkForOnState = false;

    // Copies the criterion but keeps elementType: a record belongs to its own component.
    void update(const ElementLevelData& sourceData) {
        elementId = sourceData.elementId;
        useVoltageCutoff = sourceData.useVoltageCutoff;
        maxVoltage = sourceData.maxVoltage;
        minVoltage = sourceData.minVoltage;
        useCurrentCutOff = sourceData.useCurrentCutOff;
        minCurrent = sourceData.minCurrent;
        maxCurrent = sourceData.maxCurrent;
        checkForOnState = sourceData.checkForOnState;
    }

    friend bool operator==(const ElementLevelData&, const ElementLevelData&) = default;
};

}  // namespace game
