#include "game/loops/loop_search.h"

#include <gtest/gtest.h>

#include "engine/app_log.h"
#include "test_graph.h"

namespace game {
namespace {

using testing::TestGraph;
using Ids = std::vector<std::int32_t>;

constexpr std::int32_t kBattery = 100;

// A battery between two nodes; the search starts at the first.
struct Battery {
    NodeHandle positive, negative;
};
Battery addBattery(TestGraph& g, float x = 0) {
    Battery b{g.addNode(x, 0), g.addNode(x, 1)};
    g.addElement(kBattery, {b.positive, b.negative});
    return b;
}

// A two-terminal component; returns its terminals.
std::pair<NodeHandle, NodeHandle> addPart(TestGraph& g, std::int32_t id, float x, float y) {
    auto a = g.addNode(x, y);
    auto b = g.addNode(x, y + 1);
    g.addElement(id, {a, b});
    return {a, b};
}

std::vector<Ids> elementPaths(const PathList& paths) {
    std::vector<Ids> out;
    for (const Path& p : paths) out.push_back(p.elementPath);
    return out;
}

TEST(LoopSearch, OneResistorGivesOneLoopThroughFourNodes) {
    TestGraph g;
    Battery b = addBattery(g);
    auto [r1, r2] = addPart(g, 101, 2, 0);
    g.addWire(b.positive, r1);
    g.addWire(r2, b.negative);
    g.floodNets();

    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    ASSERT_EQ(result.status, LoopSearchStatus::COMPLETE);
    EXPECT_EQ(result.rawPathCount, 1u);
    ASSERT_EQ(result.paths.size(), 1u);
    const Path& p = result.paths[0];
    EXPECT_EQ(p.initIdPath, (Ids{1, 3, 4, 2}));
    EXPECT_EQ(p.idPath, (Ids{1, 1, 2, 2}));
    EXPECT_EQ(p.elementPath, (Ids{101}));
    ASSERT_EQ(p.positionPath.size(), 4u);
    EXPECT_EQ(p.positionPath[1], (engine::Vec3{2, 0, 0}));
    EXPECT_EQ(p.relativePower, 0.0);
}

TEST(LoopSearch, ParallelResistorsGiveOneLoopEach) {
    TestGraph g;
    Battery b = addBattery(g);
    auto [a1, a2] = addPart(g, 101, 2, 0);
    auto [c1, c2] = addPart(g, 102, 4, 0);
    g.addWire(b.positive, a1);
    g.addWire(a1, c1);
    g.addWire(a2, c2);
    g.addWire(c2, b.negative);
    g.floodNets();

    // Wires are followed before components, so the far resistor is reached first.
    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    EXPECT_EQ(elementPaths(result.paths), (std::vector<Ids>{{102}, {101}}));
}

TEST(LoopSearch, SameComponentsKeepTheRouteThroughFewestNodes) {
    // Two wire routes from the battery to the resistor: a direct one and one over a free node.
    // The longer one comes first in the battery's wire order; the shorter is the one kept.
    TestGraph g;
    Battery b = addBattery(g);
    auto freeNode = g.addNode(1, 5);
    auto [r1, r2] = addPart(g, 101, 2, 0);
    g.addWire(b.positive, freeNode);
    g.addWire(freeNode, r1);
    g.addWire(b.positive, r1);
    g.addWire(r2, b.negative);
    g.floodNets();

    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    ASSERT_EQ(result.paths.size(), 1u);
    EXPECT_EQ(result.paths[0].initIdPath, (Ids{1, 4, 5, 2}));
    EXPECT_EQ(result.paths[0].elementEntries, (Ids{1}));
}

TEST(LoopSearch, EqualLengthRoutesKeepTheFirstFound) {
    TestGraph g;
    Battery b = addBattery(g);
    auto viaA = g.addNode(1, 5);
    auto viaB = g.addNode(1, 6);
    auto [r1, r2] = addPart(g, 101, 2, 0);
    g.addWire(b.positive, viaA);
    g.addWire(viaA, r1);
    g.addWire(b.positive, viaB);
    g.addWire(viaB, r1);
    g.addWire(r2, b.negative);
    g.floodNets();

    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    ASSERT_EQ(result.paths.size(), 1u);
    EXPECT_EQ(result.paths[0].initIdPath[1], 3);  // over the battery's first wire
}

TEST(LoopSearch, RouteLeavingTheGroundNetMidwayIsNeverTaken) {
    // R1 lands on the ground net; from there a route may go on through R2 and R3 and back to
    // ground, which would count R2 and R3 as part of a loop they do not close.
    TestGraph g;
    Battery b = addBattery(g);
    auto [r1a, r1b] = addPart(g, 101, 2, 0);
    auto [r2a, r2b] = addPart(g, 102, 4, 0);
    auto [r3a, r3b] = addPart(g, 103, 6, 0);
    g.addWire(b.positive, r1a);
    g.addWire(r1b, b.negative);
    g.addWire(r1b, r2a);
    g.addWire(r2b, r3a);
    g.addWire(r3b, b.negative);
    g.floodNets();

    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    EXPECT_EQ(elementPaths(result.paths), (std::vector<Ids>{{101}}));
}

TEST(LoopSearch, SwitchRoutesFollowTheTerminalOrder) {
    // Switch 200 (base, left, right) with an LED on each contact back to the battery.
    TestGraph g;
    Battery b = addBattery(g);
    auto base = g.addNode(2, 0);
    auto left = g.addNode(2, 1);
    auto right = g.addNode(2, 2);
    g.addElement(200, {base, left, right});
    auto [l1a, l1b] = addPart(g, 201, 4, 0);
    auto [l2a, l2b] = addPart(g, 202, 6, 0);
    g.addWire(b.positive, base);
    g.addWire(left, l1a);
    g.addWire(right, l2a);
    g.addWire(l1b, b.negative);
    g.addWire(l2b, b.negative);
    g.floodNets();

    // A route passes the switch once: from the base to one contact. Which contact carries
    // current is the circuit's question, not the search's.
    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    EXPECT_EQ(elementPaths(result.paths), (std::vector<Ids>{{200, 201}, {200, 202}}));
    for (const Path& p : result.paths) EXPECT_EQ(p.initIdPath[1], 3);  // entered at the base
}

TEST(LoopSearch, OnlyTheFirstComponentOnANodeIsEntered) {
    // Two resistors share terminal t; both are listed, only 101's far end is explored.
    TestGraph g;
    Battery b = addBattery(g);
    auto t = g.addNode(2, 0);
    auto far101 = g.addNode(2, 1);
    auto far102 = g.addNode(3, 1);
    g.addElement(101, {t, far101});
    g.addElement(102, {t, far102});
    g.addWire(b.positive, t);
    g.addWire(far101, b.negative);
    g.addWire(far102, b.negative);
    g.floodNets();

    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    EXPECT_EQ(elementPaths(result.paths), (std::vector<Ids>{{101, 102}}));
}

TEST(LoopSearch, UnconnectedBatteryHasNoLoops) {
    TestGraph g;
    Battery b = addBattery(g);
    addPart(g, 101, 2, 0);
    g.floodNets();
    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    EXPECT_EQ(result.status, LoopSearchStatus::COMPLETE);
    EXPECT_TRUE(result.paths.empty());
}

// An n × n mesh of wires with the battery across opposite corners: simple wire routes by the
// million, one net.
TestGraph mesh(int n, Battery& battery) {
    TestGraph g;
    battery = addBattery(g, -10);
    std::vector<NodeHandle> grid;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) grid.push_back(g.addNode(float(x), float(y) + 10));
    }
    auto at = [&](int x, int y) { return grid[static_cast<std::size_t>(y * n + x)]; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (x + 1 < n) g.addWire(at(x, y), at(x + 1, y));
            if (y + 1 < n) g.addWire(at(x, y), at(x, y + 1));
        }
    }
    auto [r1, r2] = addPart(g, 101, 20, 0);
    g.addWire(battery.positive, at(0, 0));
    g.addWire(at(n - 1, n - 1), r1);
    g.addWire(r2, battery.negative);
    g.floodNets();
    return g;
}

TEST(LoopSearch, LadderGivesOneLoopPerRung) {
    // Rails up from each battery terminal, joined by k resistor rungs: k loops. A search that
    // tried every zigzag over the rungs before giving up on it would run out of budget here.
    TestGraph g;
    Battery b = addBattery(g);
    NodeHandle plusRail = b.positive, minusRail = b.negative;
    constexpr int kRungs = 40;
    for (int i = 0; i < kRungs; ++i) {
        auto [top, bottom] = addPart(g, 101 + i, 2, float(3 * i));
        g.addWire(plusRail, top);
        g.addWire(minusRail, bottom);
        plusRail = top;
        minusRail = bottom;
    }
    g.floodNets();
    engine::AppLog::setEnabled(false);
    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    engine::AppLog::setEnabled(true);
    ASSERT_EQ(result.status, LoopSearchStatus::COMPLETE);
    ASSERT_EQ(result.paths.size(), std::size_t{kRungs});
    for (const Path& p : result.paths) EXPECT_EQ(p.elementPath.size(), 1u);
}

TEST(LoopSearch, PlainWireMeshIsOneNetAndOneLoop) {
    Battery b;
    TestGraph big = mesh(10, b);
    LoopSearchResult result = getLoopPaths(big, b.positive, b.negative);
    EXPECT_EQ(result.status, LoopSearchStatus::COMPLETE);
    ASSERT_EQ(result.paths.size(), 1u);
    // The battery's +, the 19 nodes of the mesh's shortest way from corner to corner, the
    // resistor's two terminals and the battery's -.
    EXPECT_EQ(result.paths[0].initIdPath.size(), 1u + 19u + 2u + 1u);
    EXPECT_LT(result.steps, 10u);
}

TEST(LoopSearch, DistinctLoopsBeyondTheBudgetAreReportedTooComplex) {
    // A ladder with resistive rails, fed at opposite ends: the routes multiply with every rung.
    TestGraph g;
    Battery b = addBattery(g);
    std::int32_t id = 101;
    NodeHandle top = b.positive, bottom = g.addNode(0, 8);
    for (int i = 0; i < 10; ++i) {
        auto [ra, rb] = addPart(g, id++, float(2 * i), 4);  // the rung
        g.addWire(top, ra);
        g.addWire(bottom, rb);
        auto [ta, tb] = addPart(g, id++, float(2 * i + 1), 0);
        auto [ba, bb] = addPart(g, id++, float(2 * i + 1), 10);
        g.addWire(top, ta);
        g.addWire(bottom, ba);
        top = tb;
        bottom = bb;
    }
    g.addWire(bottom, b.negative);
    g.floodNets();
    engine::AppLog::setEnabled(false);
    const LoopSearchResult all = getLoopPaths(g, b.positive, b.negative);
    const LoopSearchResult tooMany =
        getLoopPaths(g, b.positive, b.negative, {.maxRawPaths = all.rawPathCount - 1});
    const LoopSearchResult fewSteps = getLoopPaths(g, b.positive, b.negative, {.maxSteps = 10});
    engine::AppLog::setEnabled(true);
    EXPECT_EQ(all.status, LoopSearchStatus::COMPLETE);
    EXPECT_GT(all.paths.size(), 100u);
    EXPECT_EQ(tooMany.status, LoopSearchStatus::TOO_COMPLEX);
    EXPECT_TRUE(tooMany.paths.empty());
    EXPECT_EQ(fewSteps.status, LoopSearchStatus::TOO_COMPLEX);
}

TEST(LoopSearch, VeryLongRouteDoesNotExhaustTheStack) {
    TestGraph g;
    Battery b = addBattery(g);
    NodeHandle previous = b.positive;
    for (int i = 0; i < 200'000; ++i) {
        NodeHandle next = g.addNode(float(i), 5);
        g.addWire(previous, next);
        previous = next;
    }
    auto [r1, r2] = addPart(g, 101, -5, 0);
    g.addWire(previous, r1);
    g.addWire(r2, b.negative);
    g.floodNets();

    engine::AppLog::setEnabled(false);
    LoopSearchResult result = getLoopPaths(g, b.positive, b.negative);
    engine::AppLog::setEnabled(true);
    ASSERT_EQ(result.paths.size(), 1u);
    EXPECT_EQ(result.paths[0].initIdPath.size(), 200'004u);
}

}  // namespace
}  // namespace game
