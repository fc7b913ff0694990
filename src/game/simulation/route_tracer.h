#pragma once
// Lays a solved circuit's current routes onto the board: the nodes each route passes, through
// the wires of every net between one part's terminal and the next. Reads the board only, which
// must not change while the tracer lives.
#include <cstdint>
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
    // What the tracer knows of a board node, kept in a flat array at the node's slot index.
    struct NodeMark {
        // The search that last reached this node (0: none) and the node it came from there.
        NodeHandle reached;
        std::uint32_t search = 0;
        NodeHandle from;
        // How many stretches of wire of the trace numbered `trace` end at this node.
        NodeHandle counted;
        std::uint32_t trace = 0;
        int ends = 0;
    };
    // A breadth-first search out from root over its net's wires. It stays usable until a later
    // search takes over one of the nodes it reached.
    struct Search {
        NodeHandle root;
        bool intact = true;
    };

    // The nodes from `from` to `to` along wires, both included; just `from` when they are one.
    // Empty when no wire joins them.
    const std::vector<NodeHandle>& wireWay(NodeHandle from, NodeHandle to);
    // The number of a search from root: the last one, when it is still intact, else a new one.
    std::uint32_t searchFrom(NodeHandle root);
    bool reachedIn(std::uint32_t search, NodeHandle node) const;
    int& endsAt(NodeHandle node);
    NodeMark& mark(NodeHandle node);
    // The path through these nodes; entries are the indexes of the nodes parts are entered at.
    Path path(const std::vector<NodeHandle>& nodes, const std::vector<std::size_t>& entries) const;

    const Board& board_;
    std::vector<NodeMark> marks_;
    // By search number; number 0 stands for none.
    std::vector<Search> searches_{Search{}};
    std::uint32_t traces_ = 0;
    std::vector<NodeHandle> queue_;
    std::vector<NodeHandle> way_;
    // The route being traced: its nodes, and where it enters each part.
    std::vector<NodeHandle> nodes_;
    std::vector<std::size_t> entries_;
};

}  // namespace game
