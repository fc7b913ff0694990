#pragma once
// Each component kind drawn in code, in its own frame (see ElementCanvas), from one table with a
// row per kind: its drawing and the colours that are its own. What changes while the game runs
// (lit, damaged, blade angle, lever, bands) comes in a ComponentLook that the board painter
// reads from the core.
#include <array>
#include <optional>
#include <string>

#include "engine/vec.h"
#include "frontend/element_canvas.h"
#include "game/common/element_type.h"

namespace frontend {

struct ComponentLook {
    std::string valueText;
    engine::Color tint{1, 1, 1, 1};  // the LED's colour
    float glow = 0;                  // 0 dark to 1 fully lit
    float damageAlpha = 0;           // the damaged picture, fading in
    float bladeDegrees = 0;          // counter-clockwise
    float leftLeverAlpha = 1, rightLeverAlpha = 0;
    bool leftContactJoined = false;  // the switch's base joins its left contact, else its right
    std::optional<std::array<engine::Color, 3>> bands;
};

// Draws the kind's picture with its look; every painter draws components through this.
void drawComponent(ElementCanvas& canvas, game::ElementType type, const ComponentLook& look);

// How a kind shows where no element stands behind it (the picker's buttons).
ComponentLook pickerLook(game::ElementType type);

// A voltage as printed on a battery: "9V", "3.7V".
std::string voltsLabel(double volts);

}  // namespace frontend
