// The move tool: free nodes step only onto blocks where they could stand; elements are handed
// to the registry.
#include "game/board/edit_recorder.h"
#include "game/board/grid_parent_controller.h"

namespace game {

void GridParentController::moveStart(engine::Vec3 at) {
    finishOpenGesture();
    refreshAllCurrent(at);
    if (!currentGridBlock) return;
    if (!currentGridBlock->hasElement && currentNode) {
        previousGridBlock = currentGridBlock;
        previousNode = currentNode;
        board_.removeNode(*board_.node(previousNode));
        editStatus = EditStatus::MOVE_NODE;
    } else if (currentGridBlock->hasElement) {
        elementsParent_.OnElementMoveStart(at);
        editStatus = EditStatus::MOVE_ELEMENT;
    }
}

void GridParentController::moveDrag(engine::Vec3 at) {
    refreshAllCurrent(at);
    if (!currentGridBlock) return;
    if (editStatus == EditStatus::MOVE_NODE) {
        Node* moving = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
        if (moving && !currentGridBlock->hasElement && !currentNode &&
            !hasFlyingWire(*currentGridBlock, previousNode)) {
            moving->move(currentGridBlock->center);
        }
    } else if (editStatus == EditStatus::MOVE_ELEMENT) {
        elementsParent_.OnElementDrag(at);
    }
}

void GridParentController::moveEnd() {
    // A half-drawn wire has no release coming once the move tool takes over.
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    destroyFakeNode();
    if (editStatus == EditStatus::MOVE_NODE) {
        Node* moving = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
        if (moving && previousGridBlock) {
            // The node goes back into the map where it actually stands, which is where the last
            // accepted drag step left it, and the move is recorded to that point: map keys
            // always equal node points, and a replay lands on the same block.
            board_.addNode(moving->nodePoint, previousNode);
            if (collaborators_.commandHandler) {
                collaborators_.commandHandler->record(
                    Move{previousGridBlock->center, moving->nodePoint});
            }
        }
    } else if (editStatus == EditStatus::MOVE_ELEMENT) {
        elementsParent_.OnElementMoveEnd();
    }
    editStatus = EditStatus::NONE;
    clearCurrentRefs();
    previousGridBlock = nullptr;
    previousNode = {};
}

}  // namespace game
