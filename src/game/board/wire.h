#pragma once
// A straight wire between two nodes. Its hit area is a rectangle exactly as wide as the drawn
// line, from end point to end point.
#include <array>
#include <optional>
#include <vector>

#include "engine/colliders.h"
#include "engine/vec.h"
#include "game/board/highlight.h"
#include "game/common/board_handles.h"

namespace game {

class Board;
class Node;

class Wire {
  public:
    explicit Wire(Board& board);

    NodeHandle nodeA;                      // drawn from
    NodeHandle nodeB;                      // absent while the wire is being drawn
    std::vector<engine::Vec3> linePoints;  // 0, 1 or 2 points
    float lineWidth;                       // also the width of the hit area
    engine::Color lineColor{1, 1, 1, 1};
    Highlight highlight{0.25f, {1, 1, 1, 1}};

    WireHandle handle() const { return self_; }

    void setNodeA(NodeHandle node);
    void setNodeB(NodeHandle node);
    void refreshLineRender();
    // Draws the loose end of a wire being drawn; refused (and logged) once nodeB is set.
    bool setNodeBPosition(engine::Vec3 nodePosition);
    // (0, 0, 0) unless the line has two points.
    engine::Vec3 getNodeBPosition() const;
    // Ends are told apart by position: nodeB when the source stands where nodeA does, else nodeA.
    NodeHandle getOtherNode(const Node& sourceNode) const;
    bool hasNode(const Node& sourceNode) const;
    // Joins the two ends' nets under the larger id.
    void syncNodeIds();
    // Removes the wire; free ends left without wires go with it.
    void chainDestroy();

    void triggerColorLerp(engine::Color color, bool lerpOtherNodes);
    void fixedStep(float step);

    // The four corners of the hit area, empty until both ends were set.
    const std::vector<engine::Vec2>& hitArea() const { return hitArea_; }

  private:
    friend class Board;
    void setCollider();
    void setLineColor(engine::Color color) { lineColor = color; }

    Board* board_;
    WireHandle self_;
    std::optional<engine::ColliderId> collider_;
    std::vector<engine::Vec2> hitArea_;
};

}  // namespace game
