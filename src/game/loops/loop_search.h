#pragma once
// Every closed loop from a battery's positive terminal to its negative terminal.
//
// The search runs over nets (nodes joined by plain wires count as one place), so wiring costs
// nothing, but distinct routes through components can still multiply (a ladder of resistors),
// so it runs on a budget: past it the battery is reported too complex instead of freezing the
// game. The budget counts work, not wall time, so the same board always gives the same answer.
#include <cstddef>

#include "game/loops/loop_graph.h"
#include "game/loops/path.h"

namespace game {

struct LoopSearchBudget {
    std::size_t maxRawPaths = 100'000;
    // Work in net entries and reachability checks.
    std::size_t maxSteps = 750'000;
    // After this many net entries without a new route, each entry first checks that the
    // destination can still be reached and skips the net if not. The routes found are the
    // same either way; the check only pays off once the search is lost in dead ends.
    std::size_t pruneAfterFruitlessSteps = 64;
};

enum class LoopSearchStatus { COMPLETE, TOO_COMPLEX };

struct LoopSearchResult {
    LoopSearchStatus status = LoopSearchStatus::COMPLETE;
    PathList paths;  // the distinct loops; empty when too complex
    std::size_t rawPathCount = 0;
    std::size_t steps = 0;
};

LoopSearchResult getLoopPaths(const LoopGraph& graph, NodeHandle startNode, NodeHandle destNode,
                              LoopSearchBudget budget = {});

}  // namespace game
