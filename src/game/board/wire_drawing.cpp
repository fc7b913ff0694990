// Adding a wire: from the block at one point to the block at another, splitting wires whose
// body passes under either end.
#include <algorithm>

#include "engine/app_log.h"
#include "game/board/board_model.h"

namespace game {

// The block's centre serves both as the node's point and as its map key, and keys compare exactly,
// so a later nodeAt() with the same centre finds this node.
NodeHandle BoardModel::createFreeNode(const GridBlock& gridBlock) {
    const NodeHandle node = board_.createNode(gridBlock.center);
    board_.addNode(gridBlock.center, node);
    board_.giveOwnNodeId(*board_.node(node));
    return node;
}

// Answers the two block centres that were joined, or nothing when no wire stays. The new wire is
// entered at the start node before the end is looked up, so a refusal after that point has to take
// it out again.
std::optional<Draw> BoardModel::addWire(engine::Vec3 from, engine::Vec3 to) {
    const GridBlock* startBlock = grid_.GetValue(from);
    if (!startBlock) return std::nullopt;
    NodeHandle start = board_.nodeAt(startBlock->center);
    if (startBlock->hasElement && !start) return std::nullopt;
    // The start node takes its id before the end node does, whether or not the wire stays.
    if (!start) start = createFreeNode(*startBlock);
    const WireHandle wireHandle = board_.createWire();
    Wire& wire = *board_.wire(wireHandle);
    wire.setNodeA(start);
    Node* previous = board_.node(start);
    previous->addWire(wireHandle);

    const GridBlock* endBlock = grid_.GetValue(to);
    if (!endBlock || (endBlock->hasElement && !board_.nodeAt(endBlock->center))) {
        wire.chainDestroy();
        return std::nullopt;
    }
    NodeHandle end = board_.nodeAt(endBlock->center);
    Node* current = board_.live(end) ? board_.node(end) : nullptr;
    // A wire over one that already joins the same two points would be invisible and only
    // slow every later edit down; like a zero-length wire it is dropped unrecorded.
    const bool duplicate = current && joinedByWire(*previous, end, wireHandle);
    if (duplicate) APP_LOG("[board] a wire already joins these two points; none added");
    if (current && (duplicate || engine::approxEqual(current->nodePoint, previous->nodePoint))) {
        // An end node here has the dropped wire as its only one and belongs to no element, so it
        // goes too. A duplicate takes the other branch, since the older wire is still in the start
        // node's list.
        if (previous->isEndNode()) {
            board_.removeNode(*previous);
            board_.destroy(start);
        } else {
            std::erase(previous->wires, wireHandle);
            previous->isSingleNode = previous->wires.size() < 3;
        }
        board_.destroy(wireHandle);
        return std::nullopt;
    }
    if (!current) {
        end = createFreeNode(*endBlock);
        current = board_.node(end);
        wire.setNodeB(end);
        current->addWire(wireHandle);
        splitWiresUnder(end);
        splitWiresUnder(start);
        wire.syncNodeIds();
        APP_LOG("preId:" << previous->nodeId() << "  currId:" << current->nodeId());
    } else {
        wire.setNodeB(end);
        current->addWire(wireHandle);
        wire.syncNodeIds();
        splitWiresUnder(end);
        splitWiresUnder(start);
    }
    return Draw{previous->nodePoint, current->nodePoint};
}

// The new wire is already in the start node's list when this runs, so it has to be passed over.
bool BoardModel::joinedByWire(const Node& from, NodeHandle to, WireHandle except) const {
    return std::any_of(from.wires.begin(), from.wires.end(), [&](WireHandle w) {
        return w != except && board_.live(w) && board_.wire(w)->getOtherNode(from) == to;
    });
}

// Cuts the wires that pass through the node without ending on it. For a wire from x = 0 to x = 4
// and a node at x = 2, the old wire keeps 0 to 2 and a new one takes 2 to 4.
void BoardModel::splitWiresUnder(NodeHandle nodeHandle) {
    Node* node = board_.live(nodeHandle) ? board_.node(nodeHandle) : nullptr;
    if (!node) return;
    std::vector<WireHandle> passing;
    for (const BoardHit& hit : board_.pointQuery(node->nodePoint)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        // The wire just drawn also lies under its own end; hasNode() keeps it from being cut
        // there.
        if (wire && !wire->hasNode(*node)) passing.push_back(hit.wire);
    }
    for (WireHandle passingHandle : passing) {
        Wire* passingWire = board_.wire(passingHandle);
        Node* oldEnd = board_.live(passingWire->nodeB) ? board_.node(passingWire->nodeB) : nullptr;
        // A wire still being drawn has no second end to hand over to the new half.
        if (!oldEnd) continue;
        const WireHandle splitHandle = board_.createWire();
        Wire& split = *board_.wire(splitHandle);
        split.setNodeA(nodeHandle);
        split.setNodeB(passingWire->nodeB);
        // The old end gains the new half before it loses the passing wire, because removeWire()
        // takes a free node away with its last wire.
        oldEnd->addWire(splitHandle);
        oldEnd->removeWire(passingHandle);
        passingWire->setNodeB(nodeHandle);
        node->addWire(splitHandle);
        node->addWire(passingHandle);
        passingWire->syncNodeIds();
        split.syncNodeIds();
    }
}

}  // namespace game
