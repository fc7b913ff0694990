/*
 * Turns a component's template, root position, quarter turns and scale into world positions for
 * its blocks and terminals, and keeps one box collider around them. Changing the position, the
 * turns or the scale through the methods here ends in refreshCollider, which recomputes the box
 * and the selection frame together. Terminals are separate board nodes reached by handle, so a
 * handle may fail to resolve and is tested before use. The core reaches the component through a
 * small link object that reads its fields at the time of the call.
 */
#include "game/board/element.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/board/board.h"
#include "game/cores/core_element.h"

namespace game {

int ElementCoreLink::elementId() const {
    return element_->elementId;
}
bool ElementCoreLink::isDualNode() const {
    return element_->isDualNode;
}
void ElementCoreLink::setValueText(const std::string& text) {
    element_->valueText = text;
}

void LevelIdLabel::updateElementId(const std::string& elementLevelId) {
    if (elementLevelId.empty()) return;
    visible = true;
    text = elementLevelId;
}

// The level data is updated even when newData.elementId is empty, so the label may go on showing
// an earlier id.
void ElementLevelConfigs::updateData(const ElementLevelData& newData) {
    APP_LOG("updating data");
    levelData.update(newData);
    updateElementId(newData.elementId);
}

// No collider exists yet: refreshCollider registers it with self_ as owner, so self_ has to be set
// before its first call.
Element::Element(Board& board, const ElementTemplate& elementTemplate, engine::Vec3 position)
    : elementType(elementTemplate.elementType),
      isDualNode(elementTemplate.isDualNode),
      board_(&board),
      template_(&elementTemplate),
      position_(position) {
    levelConfigs.levelData.elementType = elementType;
}

// The pool moves an element once, into its slot, before its core exists; the link must follow.
Element::Element(Element&& other) noexcept
    : elementType(other.elementType),
      endNodes(std::move(other.endNodes)),
      valueText(std::move(other.valueText)),
      coreElement(std::move(other.coreElement)),
      elementId(other.elementId),
      isDualNode(other.isDualNode),
      defaultColor(other.defaultColor),
      levelConfigs(std::move(other.levelConfigs)),
      colorLerpTime(other.colorLerpTime),
      startLerpTime(other.startLerpTime),
      startColor(other.startColor),
      selectEdgeCorners(other.selectEdgeCorners),
      selectEdgesVisible(other.selectEdgesVisible),
      board_(other.board_),
      self_(other.self_),
      template_(other.template_),
      position_(other.position_),
      quarterTurns_(other.quarterTurns_),
      scale_(other.scale_),
      collider_(other.collider_) {}

Element::~Element() = default;

// Each turn maps (x, y) to (-y, x), counter-clockwise about the root. With one turn, offset (1, 0)
// becomes (0, 1); at a unit of 2 and a root at (4, 4) that is the world point (4, 6).
engine::Vec3 Element::offsetToWorld(BlockOffset offset) const {
    int x = offset.x, y = offset.y;
    for (int turn = 0; turn < quarterTurns_; ++turn) {
        const int turned = -y;
        y = x;
        x = turned;
    }
    const float unit = board_->cellSize() * scale_;
    return position_ + engine::Vec3{static_cast<float>(x) * unit, static_cast<float>(y) * unit, 0};
}

std::vector<engine::Vec3> Element::gridBlockPoints() const {
    std::vector<engine::Vec3> points;
    points.reserve(template_->footprint.size());
    for (BlockOffset offset : template_->footprint) points.push_back(offsetToWorld(offset));
    return points;
}

// Throws std::out_of_range for an index past the template's terminals. Callers pass an index into
// endNodes, so both lists must keep the same order and length while this is used.
engine::Vec3 Element::terminalWorldPosition(std::size_t terminal) const {
    return offsetToWorld(template_->terminals.at(terminal));
}

// The scale feeds every block and terminal position, so the collider has to be rebuilt after it
// changes.
void Element::initData(ElementType, std::int32_t id, float elementScale) {
    elementId = id;
    scale_ = elementScale;
    refreshCollider();
}

// Compares positions, not handles: a second terminal standing on the source's point is left out as
// well.
std::vector<NodeHandle> Element::getOtherNodes(const Node& sourceNode) const {
    std::vector<NodeHandle> others;
    for (NodeHandle t : endNodes) {
        const Node* node = board_->node(t);
        if (node && !engine::approxEqual(node->nodePoint, sourceNode.nodePoint))
            others.push_back(t);
    }
    return others;
}

bool Element::hasWire(const Wire& wire) const {
    return std::any_of(endNodes.begin(), endNodes.end(), [&](NodeHandle t) {
        const Node* node = board_->node(t);
        return node && wire.hasNode(*node);
    });
}

// A fade runs while startLerpTime is below colorLerpTime. Triggering during a fade swaps the
// colour but neither restarts the time nor announces the fade to the board again. A colorLerpTime
// of zero never starts one.
void Element::triggerColorLerp(engine::Color color) {
    const bool wasRunning = startLerpTime < colorLerpTime;
    if (startLerpTime >= colorLerpTime) startLerpTime = 0;
    startColor = color;
    if (!wasRunning && startLerpTime < colorLerpTime) board_->fadeStarted(self_);
}

void Element::fixedStep(float step) {
    if (startLerpTime < colorLerpTime) startLerpTime += step;
}

void Element::setPosition(engine::Vec3 position) {
    position_ = position;
    refreshCollider();
}

void Element::rotateQuarterTurns(int turns) {
    // The remainder of a negative number is negative in C++, hence the added 4: from 0, a turn of
    // -1 gives -1, then 3.
    quarterTurns_ = ((quarterTurns_ + turns) % 4 + 4) % 4;
    refreshCollider();
}

void Element::refreshCollider() {
    // The bounding box of the footprint's blocks, so a query at any footprint centre finds it.
    const auto points = gridBlockPoints();
    if (points.empty()) return;
    engine::Vec2 lo = points.front().xy(), hi = lo;
    for (const engine::Vec3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The points are block centres, so half a block is added on each side. Two blocks at x = 0 and
    // 1 with a unit of 1 give centre 0.5 and half-width 1, a box from -0.5 to 1.5.
    const float half = board_->cellSize() * scale_ * 0.5f;
    const engine::Vec2 center{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    const engine::Vec2 extents{(hi.x - lo.x) * 0.5f + half, (hi.y - lo.y) * 0.5f + half};
    selectEdgeCorners = {engine::Vec3{center.x - extents.x, center.y - extents.y, position_.z},
                         engine::Vec3{center.x + extents.x, center.y - extents.y, position_.z},
                         engine::Vec3{center.x + extents.x, center.y + extents.y, position_.z},
                         engine::Vec3{center.x - extents.x, center.y + extents.y, position_.z}};
    const engine::BoxShape box{center, extents};
    // The collider is created once and reshaped afterwards, so its id and owner stay the same
    // through moves and turns.
    if (!collider_) {
        collider_ = board_->addCollider(box, "element", kElementLayer, Board::ownerOf(self_));
    } else {
        board_->setColliderShape(*collider_, box);
    }
}

}  // namespace game
