#pragma once
// The board as the loop search reads it. Wires and elements that were destroyed this frame are
// already out of the circuit, so they are skipped.
#include "game/board/board.h"
#include "game/loops/loop_graph.h"

namespace game {

class BoardLoopGraph final : public LoopGraph {
  public:
    explicit BoardLoopGraph(const Board& board) : board_(board) {}

    LoopNodeInfo nodeInfo(NodeHandle node) const override;
    void wireNeighbours(NodeHandle node, std::vector<NodeHandle>& out) const override;
    void elementIds(NodeHandle node, std::vector<std::int32_t>& out) const override;
    void firstElementOtherNodes(NodeHandle node, std::vector<NodeHandle>& out) const override;

  private:
    const Element* liveElement(ElementHandle handle) const;

    const Board& board_;
};

}  // namespace game
