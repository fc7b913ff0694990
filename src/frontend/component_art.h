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
    float glow = 0;                  // 0 dark to 1 fully lit; an LED's follows its current
    float damageAlpha = 0;           // the damaged picture, fading in
    float bladeDegrees = 0;          // counter-clockwise
    float leftLeverAlpha = 1, rightLeverAlpha = 0;
    bool leftContactJoined = false;  // the switch's base joins its left contact, else its right
    // A potentiometer's knob, from 0 (its least resistance) to 1 (its most).
    float knobTurn = 0;
    std::optional<std::array<engine::Color, 3>> bands;
};

// Draws the kind's picture with its look; every painter draws components through this.
void drawComponent(ElementCanvas& canvas, game::ElementType type, const ComponentLook& look);

// How a kind shows where no element stands behind it (the picker's buttons).
ComponentLook pickerLook(game::ElementType type);

// A voltage as printed on a battery: "9V", "3.7V".
std::string voltsLabel(double volts);

// How bright an LED carrying `amperes` shines, 0 to 1: nothing below the milliampere where a
// real one starts to show, faint there, full at its rated 20 mA and above.
float ledBrightness(double amperes);
// Where a potentiometer's knob points for a resistance: along its range on a log scale.
float knobTurnFor(double ohms);

}  // namespace frontend
