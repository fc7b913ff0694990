// The line tool: a wire from the pressed block to the released one, splitting wires whose body
// passes under either end.
#include <algorithm>

#include "engine/app_log.h"
#include "game/board/edit_recorder.h"
#include "game/board/grid_parent_controller.h"

namespace game {

void GridParentController::drawStart(engine::Vec3 at) {
    finishOpenGesture();
    refreshAllCurrent(at);
    if (!currentGridBlock || (currentGridBlock->hasElement && !currentNode)) return;
    if (!currentNode) {
        currentNode = createNodeOnCurrentGridBlock();
        nodeIdCounter = board_.node(currentNode)->intializeNodeId(nodeIdCounter);
    }
    currentWire = board_.createWire();
    Wire& wire = *board_.wire(currentWire);
    wire.setNodeA(currentNode);
    board_.node(currentNode)->addWire(currentWire);
    editStatus = EditStatus::ADD_NODE;
}

void GridParentController::dragLooseEnd(engine::Vec3 at) {
    if (editStatus != EditStatus::ADD_NODE || !isDrawingWire()) return;
    const GridBlock* block = grid_.GetValue(at);
    if (!block || (block->hasElement && !hasNode(*block))) return;
    if (!board_.wire(currentWire)->setNodeBPosition(block->center)) return;
    if (!hasNode(*block)) {
        if (board_.live(fakeNode)) {
            board_.node(fakeNode)->move(block->center);
        } else {
            createFakeNode(block->center);
        }
    } else {
        destroyFakeNode();
    }
}

void GridParentController::drawEnd(engine::Vec3 at) {
    // A line-tool release that ends a move (the tool changed while the pointer was down) puts
    // the moved node or element down instead of losing it.
    if (editStatus == EditStatus::MOVE_NODE || editStatus == EditStatus::MOVE_ELEMENT) {
        moveEnd();
        return;
    }
    previousGridBlock = currentGridBlock;
    previousNode = currentNode;
    refreshAllCurrent(at);
    Node* previous = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
    const bool releasable = currentGridBlock && (!currentGridBlock->hasElement || currentNode);
    if (editStatus == EditStatus::ADD_NODE && isDrawingWire() && releasable && previous) {
        Wire& wire = *board_.wire(currentWire);
        Node* current = board_.node(currentNode);
        // A wire over one that already joins the same two points would be invisible and only
        // slow every later edit down; like a zero-length wire it is dropped unrecorded.
        const bool duplicate = current && joinedByAnotherWire(*previous, currentNode);
        if (duplicate) APP_LOG("[board] a wire already joins these two points; none added");
        if (current &&
            (duplicate || engine::approxEqual(current->nodePoint, previous->nodePoint))) {
            if (previous->isEndNode()) {
                board_.removeNode(*previous);
                board_.destroy(previousNode);
            } else {
                std::erase(previous->wires, currentWire);
                previous->isSingleNode = previous->wires.size() < 3;
            }
            board_.destroy(currentWire);
        } else {
            if (!current) {
                currentNode = createNodeOnCurrentGridBlock();
                current = board_.node(currentNode);
                nodeIdCounter = current->intializeNodeId(nodeIdCounter);
                wire.setNodeB(currentNode);
                current->addWire(currentWire);
                splitFlyingWiresIfAny(currentNode);
                splitFlyingWiresIfAny(previousNode);
                wire.syncNodeIds();
                APP_LOG("preId:" << previous->nodeId() << "  currId:" << current->nodeId());
            } else {
                wire.setNodeB(currentNode);
                current->addWire(currentWire);
                wire.syncNodeIds();
                splitFlyingWiresIfAny(currentNode);
                splitFlyingWiresIfAny(previousNode);
            }
            if (collaborators_.commandHandler) {
                collaborators_.commandHandler->record(
                    Draw{previous->nodePoint, current->nodePoint});
            }
        }
    } else if (isDrawingWire()) {
        board_.wire(currentWire)->chainDestroy();
    } else if (previous && previous->elements.empty() &&
               std::none_of(previous->wires.begin(), previous->wires.end(),
                            [&](WireHandle w) { return board_.live(w); })) {
        // Only a node left with no wire at all goes: one that still carries a wire would leave
        // that wire with a dangling end.
        board_.removeNode(*previous);
        board_.destroy(previousNode);
    }
    previousGridBlock = nullptr;
    clearCurrentRefs();
    editStatus = EditStatus::NONE;
    destroyFakeNode();
}

bool GridParentController::joinedByAnotherWire(const Node& from, NodeHandle to) const {
    return std::any_of(from.wires.begin(), from.wires.end(), [&](WireHandle w) {
        return w != currentWire && board_.live(w) && board_.wire(w)->getOtherNode(from) == to;
    });
}

void GridParentController::splitFlyingWiresIfAny(NodeHandle nodeHandle) {
    Node* node = board_.live(nodeHandle) ? board_.node(nodeHandle) : nullptr;
    if (!node) return;
    for (WireHandle flyingHandle : getFlyingWiresOverANode(*node)) {
        Wire* flying = board_.wire(flyingHandle);
        Node* oldEnd = board_.live(flying->nodeB) ? board_.node(flying->nodeB) : nullptr;
        if (!oldEnd) continue;
        const WireHandle splitHandle = board_.createWire();
        Wire& split = *board_.wire(splitHandle);
        split.setNodeA(nodeHandle);
        split.setNodeB(flying->nodeB);
        oldEnd->addWire(splitHandle);
        oldEnd->removeWire(flyingHandle);
        flying->setNodeB(nodeHandle);
        node->addWire(splitHandle);
        node->addWire(flyingHandle);
        flying->syncNodeIds();
        split.syncNodeIds();
    }
}

}  // namespace game
