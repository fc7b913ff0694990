#pragma once
// What a component looks like right now, read from its element, core and behaviours.
#include "frontend/component_art.h"
#include "game/board/element.h"
#include "game/simulation/element_behaviours.h"

namespace frontend {

ComponentLook componentLookOf(const game::Element& element,
                              const game::ElementBehaviours& behaviours);

}  // namespace frontend
