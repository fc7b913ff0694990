#pragma once
// Makes the core of a component kind with its template values.
#include <memory>
#include <span>

#include "game/common/element_type.h"
#include "game/cores/core_element.h"

namespace game {

// terminals: the element's terminal nodes in its own order: battery (positive, negative);
// resistor, potentiometer and fan (nodeA, nodeB); LED and diode (anode, cathode); slide switch
// (base, left, right), joined base to right as a freshly placed switch is. A missing terminal
// is left unconnected.
std::unique_ptr<CoreElement> makeCoreElement(ElementType type,
                                             std::span<const NodeHandle> terminals,
                                             CoreOwner& owner, const NetIds& netIds);

}  // namespace game
