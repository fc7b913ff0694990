#pragma once
// Every closed loop from a battery's positive terminal to its negative terminal.
//
// The search enumerates simple routes, which grows exponentially on meshes of wires, so it
// runs on a budget: past it the battery is reported too complex instead of freezing the game.
// The budget counts work, not wall time, so the same board always gives the same answer.
#include <cstddef>

#include "game/loops/loop_graph.h"
#include "game/loops/path.h"

namespace game {

struct LoopSearchBudget {
    std::size_t maxRawPaths = 100'000;
    // Node entries: about 50 ms of searching on a desktop (measured by the simulation
    // benchmark's ladders, about 65 ns a step).
    std::size_t maxSteps = 750'000;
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
