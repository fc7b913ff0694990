#pragma once
// Lays a solved circuit's current routes onto the board: the nodes each route passes, through
// the wires of every net between one part's terminal and the next. Reads the board only.
#include <unordered_map>
#include <vector>

#include "game/board/board.h"
#include "game/circuit/circuit_solve.h"
#include "game/loops/path.h"

namespace game {

class RouteTracer {
  public:
    explicit RouteTracer(const Board& board) : board_(board) {}

    // One route per route of the solve, in its order; relativePower is the route's share of
    // the circuit's current.
    PathList trace(const CircuitSolve& solve);

  private:
    // The nodes from `from` to `to` along wires, both included; just `from` when they are one.
    // Empty when no wire joins them.
    const std::vector<NodeHandle>& wireWay(NodeHandle from, NodeHandle to);
    // The node each node of root's net was first reached from, searching out from root.
    const std::unordered_map<NodeHandle, NodeHandle>& treeFrom(NodeHandle root);
    void append(Path& path, NodeHandle node);

    const Board& board_;
    std::unordered_map<NodeHandle, std::unordered_map<NodeHandle, NodeHandle>> reachedFrom_;
    // How many stretches of wire of the routes being traced end at each node.
    std::unordered_map<NodeHandle, int> ends_;
    std::vector<NodeHandle> way_;
};

}  // namespace game
