#pragma once
// Each component kind drawn in code, in its own frame (see ElementCanvas). What changes while
// the game runs (lit, damaged, blade angle, lever, bands) comes in a ComponentLook that the
// board painter reads from the core.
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

void drawComponent(ElementCanvas& canvas, game::ElementType type, const ComponentLook& look);

}  // namespace frontend
