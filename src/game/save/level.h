#pragma once
// A challenge level and the criteria its components are judged by.
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/element_type.h"
#include "game/save/circuit_entry.h"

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
