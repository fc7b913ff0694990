/*
 * Carries a free node or a placed element with the pointer and reports the result as a single
 * Move. Pressing lifts the real object, dragging shifts it, and both release and cancel go through
 * putBack, which restores the start. Only release then submits the move, so the model applies it
 * to a board in its earlier state.
 */
#include "game/editor/tools.h"

namespace game {
namespace {

constexpr engine::Color kMoveColor{1, 0, 1, 1};

}  // namespace

void MoveTool::press(engine::Vec3 at) {
    cancel();
    Board& board = model_.board();
    const GridBlock* block = model_.grid().GetValue(at);
    if (!block) return;
    from_ = block->center;
    const NodeHandle node = board.nodeAt(block->center);
    if (!block->hasElement && board.live(node)) {
        node_ = node;
        // Once off the node map, the node no longer counts as an occupant, so drag can bring it
        // back to its own starting block.
        board.removeNode(*board.node(node_));
    } else if (block->hasElement) {
        carryingPart_ = model_.parts().lift(at);
    }
}

void MoveTool::drag(engine::Vec3 at) {
    if (carryingPart_) {
        model_.parts().dragPreview(at);
        return;
    }
    Board& board = model_.board();
    const GridBlock* block = model_.grid().GetValue(at);
    if (!board.live(node_) || !block) return;
    // A free node steps only onto blocks where it could stand.
    if (!block->hasElement && !board.nodeAt(block->center) && !model_.hasWireOver(*block, node_))
        board.node(node_)->move(block->center);
}

Move MoveTool::putBack() {
    Board& board = model_.board();
    // Both ends start equal, so the move covers no distance if the carried object has vanished.
    Move move{from_, from_};
    if (carryingPart_) {
        ElementsParent& parts = model_.parts();
        if (const Element* element = board.element(parts.preview())) {
            move.endPosition = element->position();
        }
        parts.dropPreview();
    } else if (Node* node = board.live(node_) ? board.node(node_) : nullptr) {
        // The end point must be read before the node goes back to from_.
        move.endPosition = node->nodePoint;
        node->move(from_);
        board.addNode(from_, node_);
    }
    node_ = {};
    carryingPart_ = false;
    return move;
}

void MoveTool::release() {
    if (!open()) return;
    // Asked before putBack, which clears the handle and drops the preview; an object destroyed
    // while carried submits nothing.
    const bool carried =
        carryingPart_ ? model_.board().live(model_.parts().preview()) : model_.board().live(node_);
    const Move move = putBack();
    if (carried) model_.apply(move);
}

void MoveTool::cancel() {
    if (open()) static_cast<void>(putBack());
}

void MoveTool::pulse() {
    Board& board = model_.board();
    if (!board.live(node_)) return;
    Node& moving = *board.node(node_);
    moving.triggerColorLerp(kMoveColor, false);
    for (WireHandle w : moving.wires) {
        if (Wire* wire = board.wire(w)) wire->triggerColorLerp(kMoveColor, false);
    }
}

}  // namespace game
