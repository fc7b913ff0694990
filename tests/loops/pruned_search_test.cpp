// The search runs over nets and gives up on nets that can no longer reach the destination.
// Neither may change what it finds: here it is checked against a plain node-by-node walk on
// random boards with shared terminals, keeping the walk's routes that cross each net in one
// piece and pass no part shorted by a wire (the only routes the net search makes).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/app_log.h"
#include "game/loops/loop_search.h"
#include "game/loops/path_handler.h"
#include "test_graph.h"

namespace game {
namespace {

using testing::TestGraph;

bool crossesEachNetOnce(const TestGraph& g, const PathHandler& ph) {
    std::vector<std::int32_t> finished;
    std::int32_t current = 0;
    for (std::int32_t id : ph.visitedUniqueNodeIds()) {
        const std::int32_t net = g.nodeInfo({static_cast<std::uint32_t>(id - 1), 1}).nodeId;
        if (net == current) continue;
        if (std::find(finished.begin(), finished.end(), net) != finished.end()) return false;
        finished.push_back(current);
        current = net;
    }
    return true;
}

void walk(const TestGraph& g, NodeHandle node, PathHandler& ph) {
    if (ph.isVisited(node)) return;
    ph.addVisitedNode(node);
    if (ph.isDestination(node)) {
        if (crossesEachNetOnce(g, ph)) ph.appendCurrentPath();
        ph.removeVisited(node);
        return;
    }
    std::vector<NodeHandle> wires;
    g.wireNeighbours(node, wires);
    for (NodeHandle other : wires) {
        if (!ph.isVisited(other)) walk(g, other, ph);
    }
    std::vector<std::int32_t> ids;
    g.elementIds(node, ids);
    if (!ids.empty()) {
        for (std::int32_t id : ids) ph.addElement(id);
        std::vector<NodeHandle> others;
        g.firstElementOtherNodes(node, others);
        // A part whose terminals share a net carries nothing; the net search never enters it.
        for (NodeHandle other : others) {
            if (!ph.isVisited(other) && g.nodeInfo(other).nodeId != g.nodeInfo(node).nodeId)
                walk(g, other, ph);
        }
        for (std::int32_t id : ids) ph.removeElement(id);
    }
    ph.removeVisited(node);
}

struct Walked {
    PathList paths;
    std::size_t raw = 0;
};

Walked referenceWalk(const TestGraph& g, NodeHandle start, NodeHandle dest) {
    PathHandler ph(g, start, dest);
    std::vector<NodeHandle> wires;
    g.wireNeighbours(start, wires);
    for (NodeHandle other : wires) walk(g, other, ph);
    return {ph.getDistinctPaths(), ph.rawPathCount()};
}

TestGraph randomBoard(std::mt19937& rng, NodeHandle& start, NodeHandle& dest) {
    TestGraph g;
    const int nodes = std::uniform_int_distribution<int>(5, 13)(rng);
    std::vector<NodeHandle> all;
    for (int i = 0; i < nodes; ++i) all.push_back(g.addNode(float(i), float(i % 3)));
    start = all[0];
    dest = all[1];
    g.addElement(100, {start, dest});
    auto pick = [&] {
        return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
    };
    const int wires = std::uniform_int_distribution<int>(2, 2 * nodes)(rng);
    for (int i = 0; i < wires; ++i) {
        NodeHandle a = pick(), b = pick();
        if (a != b) g.addWire(a, b);
    }
    const int parts = std::uniform_int_distribution<int>(1, nodes)(rng);
    for (int i = 0; i < parts; ++i) {
        // Three-terminal parts are left out: the walk may pass one twice, the net search never.
        const bool lever = false;
        NodeHandle a = pick(), b = pick(), c = pick();
        if (a == b || (lever && (c == a || c == b))) continue;
        if (lever) {
            g.addElement(200 + i, {a, b, c});
        } else {
            g.addElement(200 + i, {a, b});
        }
    }
    g.floodNets();
    return g;
}

TEST(PrunedLoopSearch, FindsExactlyWhatThePlainWalkFinds) {
    engine::AppLog::setEnabled(false);
    std::mt19937 rng(20261223);
    int withRoutes = 0;
    for (int board = 0; board < 400; ++board) {
        NodeHandle start, dest;
        const TestGraph g = randomBoard(rng, start, dest);
        const Walked expected = referenceWalk(g, start, dest);
        for (std::size_t pruneAfter :
             {std::size_t{0}, std::size_t{3}, LoopSearchBudget{}.pruneAfterFruitlessSteps}) {
            LoopSearchBudget budget;
            budget.pruneAfterFruitlessSteps = pruneAfter;
            const LoopSearchResult found = getLoopPaths(g, start, dest, budget);
            ASSERT_EQ(found.status, LoopSearchStatus::COMPLETE);
            ASSERT_EQ(found.paths.size(), expected.paths.size()) << "board " << board;
            for (std::size_t i = 0; i < expected.paths.size(); ++i) {
                EXPECT_EQ(found.paths[i].initIdPath, expected.paths[i].initIdPath)
                    << "board " << board;
                EXPECT_EQ(found.paths[i].elementPath, expected.paths[i].elementPath)
                    << "board " << board;
                EXPECT_EQ(found.paths[i].positionPath, expected.paths[i].positionPath)
                    << "board " << board;
            }
        }
        withRoutes += expected.raw > 0;
    }
    engine::AppLog::setEnabled(true);
    EXPECT_GT(withRoutes, 100);  // the boards are not all trivially open
}

}  // namespace
}  // namespace game
