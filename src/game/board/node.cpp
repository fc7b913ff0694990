/*
 * Keeps a node's wire list, position and fade in step with the board, which owns nets, colliders
 * and destruction. Id changes are handed to the board, so a whole net is renamed or split there.
 * Destroying a node detaches its wires from the neighbours first and works out the remaining nets
 * last.
 */
#include "game/board/node.h"

#include <algorithm>

#include "game/board/board.h"

namespace game {

Node::Node(Board& board, engine::Vec3 position) : nodePoint(position), board_(&board) {}

// A node alone in its net has that net renamed; otherwise it leaves for a fresh one. Passing 7
// sets both ids to 7 and returns 8, which the caller must store.
std::int32_t Node::intializeNodeId(std::int32_t nodeIdCounter) {
    initNodeId = nodeIdCounter;
    board_->formNet({this}, nodeIdCounter);
    return nodeIdCounter + 1;
}

void Node::setNodeId(std::int32_t otherNodeId) {
    board_->floodNetId(*this, otherNodeId);
}

void Node::addWire(WireHandle wire) {
    wires.push_back(wire);
    isSingleNode = wires.size() < 3;
}

void Node::removeWire(WireHandle wire) {
    if (wires.size() == 1 && elements.empty()) {
        board_->removeNode(*this);
        board_->destroy(self_);
    } else if (wires.size() == 1) {
        wires.clear();
    } else if (auto it = std::find(wires.begin(), wires.end(), wire); it != wires.end()) {
        wires.erase(it);
    }
    isSingleNode = wires.size() < 3;
}

// The node map is not touched: a mapped node must be taken out before and added back after, as
// moveStart and moveEnd do.
void Node::move(engine::Vec3 newPosition) {
    nodePoint = newPosition;
    if (collider_) board_->setColliderShape(*collider_, board_->nodeShape(newPosition));
    for (WireHandle w : wires) {
        if (Wire* wire = board_->wire(w)) wire->refreshLineRender();
    }
}

void Node::chainDestroy() {
    board_->removeNode(*this);
    std::vector<NodeHandle> neighbours;
    for (WireHandle w : wires) {
        const Wire* wire = board_->wire(w);
        if (!wire) continue;
        const NodeHandle otherHandle = wire->getOtherNode(*this);
        Node* other = board_->node(otherHandle);
        if (!other || other == this) continue;
        other->removeWire(w);
        neighbours.push_back(otherHandle);
    }
    for (WireHandle w : wires) board_->destroy(w);
    wires.clear();
    board_->destroy(self_);
    // This comes last because the search crosses live wires; neighbours that went with their last
    // wire are skipped.
    board_->refloodSurvivors(neighbours);
}

void Node::triggerColorLerp(engine::Color color, bool lerpOtherNodes) {
    const bool wasRunning = highlight.running();
    highlight.trigger(color, lerpOtherNodes);
    if (!wasRunning && highlight.running()) board_->fadeStarted(self_);
}

void Node::fixedStep(float step) {
    if (!highlight.running()) return;
    highlight.advance(step);
    if (!highlight.lerpOtherNodes) return;
    for (WireHandle w : wires) {
        Wire* wire = board_->wire(w);
        if (!wire) continue;
        if (Node* other = board_->node(wire->getOtherNode(*this)); other && other->isEndNode()) {
            // Passing false stops the fade after one hop.
            other->triggerColorLerp(highlight.startColor, false);
        }
        wire->triggerColorLerp(highlight.startColor, false);
    }
}

}  // namespace game
