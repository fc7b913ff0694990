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
        // The search that holds this node now (0: none) and the node it came from there.
        NodeHandle reached;
        std::uint32_t search = 0;
        NodeHandle from;
        // The search rooted at this node, if any.
        std::uint32_t rooted = 0;
        // How many stretches of wire of the trace numbered `trace` end at this node.
        NodeHandle counted;
        std::uint32_t trace = 0;
        int ends = 0;
    };
    // A node a search reached, and the node it reached it from.
    struct Reached {
        NodeHandle node;
        NodeHandle from;
    };
    // A breadth-first search out from root over its net's wires: its nodes are tree_[begin,
    // end), in the order reached. The marks hold one search per node at a time; a search whose
    // nodes a later one took is not intact until it takes them back.
    struct Search {
        NodeHandle root;
        std::size_t begin = 0;
        std::size_t end = 0;
        bool intact = true;
    };

    // The nodes from `from` to `to` along wires, both included; just `from` when they are one.
    // Empty when no wire joins them.
    const std::vector<NodeHandle>& wireWay(NodeHandle from, NodeHandle to);
    // The number of the search from root, made now or before, its nodes marked as its own.
    std::uint32_t searchFrom(NodeHandle root);
    void take(std::uint32_t search, NodeHandle node, NodeHandle from);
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
    std::vector<Reached> tree_;
    std::vector<NodeHandle> way_;
    // The route being traced: its nodes, and where it enters each part.
    std::vector<NodeHandle> nodes_;
    std::vector<std::size_t> entries_;
};

}  // namespace game
