#pragma once
// What the loop search reads of the board. The board implements it; the search never sees
// nodes, wires or elements themselves, so it can run on any graph a test builds.
#include <cstdint>
#include <vector>

#include "engine/vec.h"
#include "game/common/board_handles.h"

namespace game {

struct LoopNodeInfo {
    std::int32_t nodeId = 0;      // the net
    std::int32_t initNodeId = 0;  // the node itself
    engine::Vec3 nodePoint;
};

class LoopGraph {
  public:
    virtual ~LoopGraph() = default;

    virtual LoopNodeInfo nodeInfo(NodeHandle node) const = 0;
    // Each append to `out`, which the caller has emptied.
    // The node at the far end of each of the node's wires, in the node's wire order.
    virtual void wireNeighbours(NodeHandle node, std::vector<NodeHandle>& out) const = 0;
    // The element ids of the components on the node, in the node's element order.
    virtual void elementIds(NodeHandle node, std::vector<std::int32_t>& out) const = 0;
    // The other terminals of the node's first component, in that component's terminal order.
    virtual void firstElementOtherNodes(NodeHandle node, std::vector<NodeHandle>& out) const = 0;
};

}  // namespace game
