#pragma once
// A level goal in the player's words: what a labelled part measured against what its goal
// needs ("L1: 3.26 mA, needs 5–20 mA", "L1 is connected backwards"), for the failure card and
// the "Level Complete" dialog.
#include <string>

#include "game/common/element_level_data.h"
#include "game/cores/core_element.h"

namespace game {

// What the player saw of the part when it was judged.
struct SeenPart {
    bool lit = false;
    bool burst = false;
    bool blown = false;
};

struct GoalLine {
    std::string elementId;
    bool passed = false;
    std::string text;
};

// The line for one judged part; `passed` is the verdict the level flow reached.
GoalLine goalLine(const ElementLevelData& goal, const CoreElement& core, SeenPart seen,
                  bool passed);

// "3.26 mA", "4.5 V", "1.2 A": three significant digits in the unit a player reads best.
std::string currentText(double amperes);
std::string voltageText(double volts);
std::string powerText(double watts);

}  // namespace game
