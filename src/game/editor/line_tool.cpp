/*
 * Previews a wire while the pointer is dragged and turns the gesture into one Draw command. A
 * press creates a real wire on the board, drags move its second end, and a release removes the
 * preview before the command reaches the model. The preview's objects are held in three handles,
 * so cancel can clear the gesture at whatever stage it stopped.
 */
#include "game/editor/tools.h"

namespace game {
namespace {

constexpr engine::Color kDrawColor{0, 1, 1, 1};

}  // namespace

void LineTool::press(engine::Vec3 at) {
    cancel();
    Board& board = model_.board();
    const GridBlock* block = model_.grid().GetValue(at);
    if (!block) return;
    NodeHandle start = board.nodeAt(block->center);
    if (block->hasElement && !start) return;
    from_ = at;
    if (!start) {
        startMarker_ = board.createNode(block->center, true);
        board.node(startMarker_)->setNodeId(-1);
        start = startMarker_;
    }
    wire_ = board.createWire();
    board.wire(wire_)->setNodeA(start);
}

void LineTool::drag(engine::Vec3 at) {
    Board& board = model_.board();
    if (!open() || !board.live(wire_)) return;
    const GridBlock* block = model_.grid().GetValue(at);
    const bool overNode = block && board.nodeAt(block->center);
    if (!block || (block->hasElement && !overNode)) return;
    // If the wire refuses the new end, the marker stays where it was too, so the two never part.
    if (!board.wire(wire_)->setNodeBPosition(block->center)) return;
    if (overNode) {
        if (board.live(looseEnd_)) board.destroy(looseEnd_);
        looseEnd_ = {};
    } else if (board.live(looseEnd_)) {
        board.node(looseEnd_)->move(block->center);
    } else {
        looseEnd_ = board.createNode(block->center, true);
        board.node(looseEnd_)->setNodeId(-1);
    }
}

void LineTool::release(engine::Vec3 at) {
    if (!open()) return;
    const engine::Vec3 from = from_;
    // The preview has to go before apply, or the model would meet its temporary wire and markers
    // on the board.
    cancel();
    // Room is checked at the press; the release only hands over the wire.
    model_.apply(Draw{from, at});
}

void LineTool::cancel() {
    Board& board = model_.board();
    for (NodeHandle marker : {startMarker_, looseEnd_}) {
        // A marker may never have been created, or may already be gone, hence the check on each
        // handle.
        if (board.live(marker)) board.destroy(marker);
    }
    if (board.live(wire_)) board.destroy(wire_);
    startMarker_ = looseEnd_ = {};
    wire_ = {};
}

void LineTool::pulse() {
    Board& board = model_.board();
    if (board.live(looseEnd_)) board.node(looseEnd_)->triggerColorLerp(kDrawColor, false);
    if (!board.live(wire_)) return;
    Wire& wire = *board.wire(wire_);
    wire.triggerColorLerp(kDrawColor, true);
    const engine::Vec3 looseEnd = wire.getNodeBPosition();
    if (engine::approxEqual(looseEnd, {})) return;
    for (const BoardHit& hit : board.pointQuery(looseEnd)) {
        if (hit.tag == BoardTag::wire) board.wire(hit.wire)->triggerColorLerp(kDrawColor, false);
    }
}

}  // namespace game
