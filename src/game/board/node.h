#pragma once
// A connection point on a block centre: a free node where a wire starts or ends, or an
// element's terminal. nodeId names its electrical net; initNodeId is its own identity.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/colliders.h"
#include "engine/vec.h"
#include "game/board/highlight.h"
#include "game/board/net.h"
#include "game/common/board_handles.h"

namespace game {

class Board;
class Wire;

class Node {
  public:
    Node(Board& board, engine::Vec3 position);

    // The id of the node's electrical net.
    std::int32_t nodeId() const { return net_->id; }
    std::int32_t initNodeId = 1;
    engine::Vec3 nodePoint;
    std::vector<WireHandle> wires;        // in the order they were added
    std::vector<ElementHandle> elements;  // the elements whose terminal this is; never shrinks
    bool isSingleNode = true;
    Highlight highlight{0.25f, {0, 1, 1, 1}};

    NodeHandle handle() const { return self_; }

    // Gives the node its own id and a net of its own named by it; answers the counter's next
    // value.
    std::int32_t intializeNodeId(std::int32_t nodeIdCounter);
    // Gives the whole net reachable through wires the id.
    void setNodeId(std::int32_t otherNodeId);
    void resyncNodeIds() { setNodeId(initNodeId); }

    void addWire(WireHandle wire);
    // A free node goes with its last wire; a terminal keeps standing.
    void removeWire(WireHandle wire);
    bool isEndNode() const { return wires.size() == 1 && elements.empty(); }

    void move(engine::Vec3 newPosition);
    // Destroys the node and every wire ending on it; the nets left behind get ids of their own.
    void chainDestroy();

    void triggerColorLerp(engine::Color color, bool lerpOtherNodes);
    void fixedStep(float step);

  private:
    friend class Board;
    Board* board_;
    NodeHandle self_;
    std::optional<engine::ColliderId> collider_;
    std::shared_ptr<Net> net_;  // shared with the other nodes of the net
    std::size_t netSlot_ = 0;   // where the node stands in its net's members
};

}  // namespace game
