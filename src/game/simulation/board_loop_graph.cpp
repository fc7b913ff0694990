/*
 * Answers the loop search's questions from the live board without keeping a copy, appending to the
 * caller's list and adding nothing when a handle no longer leads to a node.
 */
#include "game/simulation/board_loop_graph.h"

namespace game {

LoopNodeInfo BoardLoopGraph::nodeInfo(NodeHandle handle) const {
    const Node* node = board_.node(handle);
    if (!node) return {};
    return {node->nodeId(), node->initNodeId, node->nodePoint};
}

void BoardLoopGraph::wireNeighbours(NodeHandle handle, std::vector<NodeHandle>& out) const {
    const Node* node = board_.node(handle);
    if (!node) return;
    for (WireHandle wireHandle : node->wires) {
        if (!board_.live(wireHandle)) continue;
        const NodeHandle other = board_.wire(wireHandle)->getOtherNode(*node);
        if (board_.live(other)) out.push_back(other);
    }
}

// A destroyed element can still be found on the board until the frame ends, so that check comes
// before the lookup.
const Element* BoardLoopGraph::liveElement(ElementHandle handle) const {
    if (board_.destroyedThisFrame(handle)) return nullptr;
    return board_.element(handle);
}

void BoardLoopGraph::elementIds(NodeHandle handle, std::vector<std::int32_t>& out) const {
    const Node* node = board_.node(handle);
    if (!node) return;
    for (ElementHandle elementHandle : node->elements) {
        if (const Element* element = liveElement(elementHandle)) out.push_back(element->elementId);
    }
}

void BoardLoopGraph::firstElementOtherNodes(NodeHandle handle, std::vector<NodeHandle>& out) const {
    const Node* node = board_.node(handle);
    if (!node) return;
    for (ElementHandle elementHandle : node->elements) {
        const Element* element = liveElement(elementHandle);
        if (!element) continue;
        for (NodeHandle other : element->getOtherNodes(*node)) {
            if (board_.live(other)) out.push_back(other);
        }
        // Only the first live element at the node is followed, even if none of its other nodes is
        // live; elements behind it in the list are not looked at.
        return;
    }
}

}  // namespace game
