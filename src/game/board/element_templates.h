#pragma once
// The footprint and terminals of each component kind, as the board builds elements from them,
// taken from the component table.
#include <span>
#include <vector>

#include "game/common/component_kinds.h"

namespace game {

struct ElementTemplate {
    ElementType elementType = ElementType::BATTERY_AA;
    std::vector<BlockOffset> footprint;  // the root block first
    std::vector<BlockOffset> terminals;  // in endNodes order; each inside the footprint
    bool isDualNode = true;
};

// One template per ElementType, in enumeration order.
std::span<const ElementTemplate> elementTemplates();
const ElementTemplate& elementTemplate(ElementType type);

}  // namespace game
