/*
 * Drives PathHandler by hand over a few unwired nodes, adding and removing as a search would, and
 * compares what it recorded. The Path test fills its fields directly and needs no graph.
 */
#include "game/loops/path_handler.h"

#include <gtest/gtest.h>

#include "test_graph.h"

namespace game {
namespace {

using Ids = std::vector<std::int32_t>;

TEST(PathHandler, ElementIdsAreKeptOnceAndRemovedOnce) {
    testing::TestGraph g;
    auto s = g.addNode(0, 0);
    auto e = g.addNode(0, 1);
    PathHandler ph(g, s, e);
    ph.addElement(7);
    ph.addElement(8);
    // The repeated 7 adds no second entry, so one removal clears it; removing the absent 9 changes
    // nothing.
    ph.addElement(7);
    EXPECT_EQ(ph.appendedElementIds(), (Ids{7, 8}));
    ph.removeElement(9);
    ph.removeElement(7);
    EXPECT_EQ(ph.appendedElementIds(), (Ids{8}));
}

TEST(PathHandler, RawPathsSurviveTheDistinctPass) {
    testing::TestGraph g;
    auto s = g.addNode(0, 0);
    auto mid = g.addNode(0, 1);
    auto e = g.addNode(0, 2);
    PathHandler ph(g, s, e);
    // The constructor already marks the start as visited, so the final id list begins with 1.
    EXPECT_TRUE(ph.isVisited(s));
    ph.addVisitedNode(mid);
    ph.addVisitedNode(e);
    EXPECT_TRUE(ph.isDestination(e));
    ph.appendCurrentPath();
    ph.removeVisited(e);
    ph.appendCurrentPath();  // same components, fewer nodes: replaces the first
    EXPECT_EQ(ph.getDistinctPaths().size(), 1u);
    // Read after the distinct pass, so a pass that dropped the longer path from the store would
    // show here.
    EXPECT_EQ(ph.getAllRawPaths().size(), 2u);
    EXPECT_EQ(ph.visitedUniqueNodeIds(), (Ids{1, 2}));
}

TEST(Path, TextListsItsIdsAndShare) {
    Path p;
    p.idPath = {1, 1, 2};
    p.initIdPath = {1, 3, 2};
    p.elementPath = {101};
    p.relativePower = 0.75;
    EXPECT_EQ(p.text(),
              "----------Path------3-3-1\n"
              "idPath     :[1,1,2]\n"
              "initIdPath :[1,3,2]\n"
              "elementPath:[101]\n"
              "RelativeResistance:0.75\n"
              "--------------------------------\n");
}

}  // namespace
}  // namespace game
