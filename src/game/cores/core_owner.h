#pragma once
// What a core needs of the board, which implements these: the owning element, and the net id of
// a terminal node.
#include <string>

#include "game/common/board_handles.h"

namespace game {

class CoreOwner {
  public:
    virtual ~CoreOwner() = default;
    virtual int elementId() const = 0;
    virtual bool isDualNode() const = 0;
    // The short label shown on the component (a resistor's "4.7k").
    virtual void setValueText(const std::string& text) = 0;
};

class NetIds {
  public:
    virtual ~NetIds() = default;
    // The net id (nodeId) of a live node; 0 for a null or vanished handle, since 0 is never a net.
    virtual int nodeIdOf(NodeHandle node) const = 0;
};

}  // namespace game
