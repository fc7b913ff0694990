/*
 * Holds a wire's two ends as handles and derives its line and hit area from where those nodes
 * stand. Setting an end or moving a node leads to refreshLineRender, which rebuilds the collider
 * once both ends exist. Setting an end does not enter the wire in that node's list, so callers
 * pair it with addWire; net joining is likewise a separate call, syncNodeIds.
 */
#include "game/board/wire.h"

#include "engine/app_log.h"
#include "game/board/board.h"

namespace game {

Wire::Wire(Board& board) : lineWidth(0.2f * board.cellSize()), board_(&board) {}

void Wire::setNodeA(NodeHandle node) {
    nodeA = node;
    refreshLineRender();
}

void Wire::setNodeB(NodeHandle node) {
    nodeB = node;
    refreshLineRender();
}

// With nodeA alone the line falls back to one point, dropping any loose end drawn by
// setNodeBPosition. Without nodeA the old points stay.
void Wire::refreshLineRender() {
    const Node* a = board_->node(nodeA);
    if (!a) return;
    if (const Node* b = board_->node(nodeB)) {
        linePoints = {a->nodePoint, b->nodePoint};
        setCollider();
    } else {
        linePoints = {a->nodePoint};
    }
}

bool Wire::setNodeBPosition(engine::Vec3 nodePosition) {
    if (board_->node(nodeB)) {
        APP_LOG("nodeB already exists");
        return false;
    }
    const Node* a = board_->node(nodeA);
    if (!a) return false;
    linePoints = {a->nodePoint, nodePosition};
    return true;
}

engine::Vec3 Wire::getNodeBPosition() const {
    return linePoints.size() == 2 ? linePoints[1] : engine::Vec3{};
}

// A source standing at neither end also gets nodeA, so callers should pass a node this wire really
// ends on. The answer can be a null handle while the wire is being drawn.
NodeHandle Wire::getOtherNode(const Node& sourceNode) const {
    const Node* a = board_->node(nodeA);
    if (a && engine::approxEqual(sourceNode.nodePoint, a->nodePoint)) return nodeB;
    return nodeA;
}

bool Wire::hasNode(const Node& sourceNode) const {
    const Node* a = board_->node(nodeA);
    if (a && engine::approxEqual(a->nodePoint, sourceNode.nodePoint)) return true;
    const Node* b = board_->node(nodeB);
    return b && engine::approxEqual(b->nodePoint, sourceNode.nodePoint);
}

// Joining nets 3 and 5 leaves every member reading 5. A wire with a missing end joins nothing.
void Wire::syncNodeIds() {
    Node* a = board_->node(nodeA);
    Node* b = board_->node(nodeB);
    if (a && b) board_->joinNets(*a, *b);
}

void Wire::chainDestroy() {
    Node* a = board_->node(nodeA);
    Node* b = board_->node(nodeB);
    if (a) a->removeWire(self_);
    if (b) b->removeWire(self_);
    // The wire must be dead before the search below, or both sides would still count as connected.
    // If nodeA and nodeB have own ids 3 and 5, a real split leaves 3 and 5, while a remaining loop
    // gives both 5.
    board_->destroy(self_);
    // nodeB's side first, as when the net was joined; nodeA's side gets its own id only if it
    // is no longer joined to nodeB's.
    if (a && b) board_->refloodSurvivors({nodeA, nodeB});
}

void Wire::triggerColorLerp(engine::Color color, bool lerpOtherNodes) {
    const bool wasRunning = highlight.running();
    highlight.trigger(color, lerpOtherNodes);
    if (!wasRunning && highlight.running()) board_->fadeStarted(self_);
}

void Wire::fixedStep(float step) {
    if (!highlight.running()) return;
    highlight.advance(step);
    setLineColor(highlight.color);
    if (!highlight.lerpOtherNodes) return;
    for (NodeHandle end : {nodeA, nodeB}) {
        if (Node* node = board_->node(end); node && node->isEndNode()) {
            node->triggerColorLerp(highlight.startColor, false);
        }
    }
}

void Wire::setCollider() {
    const Node* a = board_->node(nodeA);
    const Node* b = board_->node(nodeB);
    if (!a || !b) return;
    const engine::Vec2 pa = a->nodePoint.xy();
    const engine::Vec2 pb = b->nodePoint.xy();
    const engine::Vec2 delta = pb - pa;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const engine::Vec2 d = length > 1e-5f ? delta * (1.0f / length) : engine::Vec2{};
    // Half the width to each side: from (0.5, 0.5) to (2.5, 0.5) at width 0.2, n is (0, 0.1) and
    // the corners run (0.5, 0.6), (0.5, 0.4), (2.5, 0.4), (2.5, 0.6), in order around the
    // rectangle.
    const engine::Vec2 n = engine::Vec2{-d.y, d.x} * (lineWidth * 0.5f);
    hitArea_ = {pa + n, pa - n, pb - n, pb + n};
    // A zero-length wire's area collapses to its point; a polygon without area would answer
    // every point near it, so such a wire is simply not hit.
    const bool degenerate = length <= 1e-5f;
    if (!collider_) {
        collider_ = board_->addCollider(engine::PolygonShape{hitArea_}, "wire", kWireLayer,
                                        Board::ownerOf(self_));
    } else {
        board_->setColliderShape(*collider_, engine::PolygonShape{hitArea_});
    }
    // Set on each rebuild, so a wire stretched out again after collapsing becomes hittable.
    board_->setColliderEnabled(*collider_, !degenerate);
}

}  // namespace game
