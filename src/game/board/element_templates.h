#pragma once
// The footprint and terminals of each component kind, in blocks from the element's root,
// unrotated, +x right, +y up. Stored circuits depend on them: keep them stable.
#include <span>
#include <vector>

#include "game/common/element_type.h"

namespace game {

struct BlockOffset {
    int x = 0, y = 0;
    friend bool operator==(BlockOffset, BlockOffset) = default;
};

struct ElementTemplate {
    ElementType elementType;
    std::vector<BlockOffset> footprint;  // the root block first
    std::vector<BlockOffset> terminals;  // in endNodes order; each inside the footprint
    bool isDualNode = true;
};

// One template per ElementType, in enumeration order.
std::span<const ElementTemplate> elementTemplates();
const ElementTemplate& elementTemplate(ElementType type);

}  // namespace game
