/*
 * Tests the collider world's point queries and trigger areas. Shapes are added with a layer and an
 * owner number, and queries are checked by the owners they return, in order. The same world covers
 * filtering by layer, changes to existing colliders, degenerate polygons and shapes that span grid
 * cells. Trigger events come from updateTriggers(), which compares positions between calls.
 */
#include "engine/colliders.h"

#include <gtest/gtest.h>

namespace {

using engine::BoxShape;
using engine::CircleShape;
using engine::Collider;
using engine::Colliders;
using engine::PolygonShape;

constexpr int kWireLayer = 0, kNodeLayer = 1, kElementLayer = 2;

// Translates collider ids into the owner numbers given in the test, so expected lists do not
// depend on how ids are assigned.
std::vector<std::uint64_t> owners(const Colliders& world,
                                  const std::vector<engine::ColliderId>& ids) {
    std::vector<std::uint64_t> out;
    for (auto id : ids) out.push_back(world.get(id)->owner);
    return out;
}

// A terminal at (5.5, 5.5): an element body under it, a node on it, a wire that ends on it.
TEST(PointQueries, HitOrderIsLayerThenCreationOrder) {
    // The element and node are added before the wires, so creation order alone would give 1, 2, 3,
    // 4. The layers turn this into 3, 4, 2, 1, and the two wires on layer 0 stay in the order they
    // were added.
    Colliders world;
    world.add({BoxShape{{6.5f, 5.5f}, {1.5f, 0.5f}}, "element", kElementLayer, 1});
    world.add({CircleShape{{5.5f, 5.5f}, 0.3f}, "node", kNodeLayer, 2});
    // The query point lies on this polygon's end edge, x = 5.5, so a point on an edge counts as a
    // hit.
    world.add({PolygonShape{{{5.5f, 5.4f}, {1.5f, 5.4f}, {1.5f, 5.6f}, {5.5f, 5.6f}}}, "wire",
               kWireLayer, 3});
    world.add({PolygonShape{{{5.4f, 5.5f}, {5.6f, 5.5f}, {5.6f, 9.5f}, {5.4f, 9.5f}}}, "wire",
               kWireLayer, 4});

    auto hits = world.overlapPointAll({5.5f, 5.5f});
    EXPECT_EQ(owners(world, hits), (std::vector<std::uint64_t>{3, 4, 2, 1}));
    // The single query returns the first entry of the full list.
    EXPECT_EQ(world.get(*world.overlapPoint({5.5f, 5.5f}))->owner, 3u);

    const auto nodesAndElements = engine::layerBit(kNodeLayer) | engine::layerBit(kElementLayer);
    EXPECT_EQ(owners(world, world.overlapPointAll({5.5f, 5.5f}, nodesAndElements)),
              (std::vector<std::uint64_t>{2, 1}));
    EXPECT_FALSE(world.overlapPoint({50, 50}));
    // NaN coordinates match nothing.
    EXPECT_FALSE(world.overlapPoint({NAN, 1}));
}

TEST(PointQueries, LongDiagonalPolygonIsFoundAlongItsLengthOnly) {
    Colliders world;
    world.add({PolygonShape{{{0.0f, 0.1f}, {0.1f, 0.0f}, {200.0f, 199.9f}, {199.9f, 200.0f}}},
               "wire", 0, 9});
    EXPECT_TRUE(world.overlapPoint({100.0f, 100.0f}));
    EXPECT_TRUE(world.overlapPoint({150.3f, 150.3f}));
    // This point is inside the polygon's bounding box, which spans 0 to 200 on both axes, but far
    // from the thin strip. A match on the box alone would wrongly find it.
    EXPECT_FALSE(world.overlapPoint({100.0f, 140.0f}));
}

TEST(PointQueries, RemovedColliderAnswersUntilCollectAndMovedOneIsFoundWhereItIs) {
    Colliders world;
    auto id = world.add({CircleShape{{1, 1}, 0.5f}, "node", 1, 5});
    // Removal is deferred: the collider still answers until collect(). A new shape or a disabled
    // state, used below, takes effect at once.
    world.remove(id);
    EXPECT_TRUE(world.overlapPoint({1, 1}));
    world.collect();
    EXPECT_FALSE(world.overlapPoint({1, 1}));

    auto moving = world.add({CircleShape{{1, 1}, 0.5f}, "node", 1, 6});
    world.setShape(moving, CircleShape{{40, 40}, 0.5f});
    EXPECT_FALSE(world.overlapPoint({1, 1}));
    EXPECT_TRUE(world.overlapPoint({40, 40}));
    world.setEnabled(moving, false);
    EXPECT_FALSE(world.overlapPoint({40, 40}));
}

TEST(PointQueries, PolygonWithoutAreaContainsNothing) {
    Colliders world;
    // The first polygon is a single repeated point and the second a straight line. The queries at
    // (3, 3) and (1.5, 1.5) lie on them and must still miss, although an edge of a polygon with
    // area counts as a hit.
    world.add({PolygonShape{{{3, 3}, {3, 3}, {3, 3}, {3, 3}}}, "wire", 0, 1});
    world.add({PolygonShape{{{1, 1}, {2, 2}, {3, 3}}}, "wire", 0, 2});
    EXPECT_FALSE(world.overlapPoint({3, 3}));
    EXPECT_FALSE(world.overlapPoint({3.2f, 3.4f}));
    EXPECT_FALSE(world.overlapPoint({1.5f, 1.5f}));
}

// The hits of both cells come back once each, in the one order every query answers in.
TEST(PointQueries, PointOnACellBoundaryFindsShapesOfBothCellsInOrder) {
    // Cells are 2 units wide, so x = 2 is the border of cells 0 and 1. Joining the results cell by
    // cell would list owner 1 twice and put owner 3 before owner 2; sorting by layer and then
    // creation gives 2, 3, 1, 4.
    Colliders world(2.0f);
    world.add({BoxShape{{2.0f, 1.0f}, {1.0f, 0.5f}}, "both", 1, 1});  // x 1..3, cells 0 and 1
    world.add({BoxShape{{2.5f, 1.0f}, {0.5f, 0.5f}}, "b", 0, 2});     // x 2..3, cell 1
    world.add({BoxShape{{1.5f, 1.0f}, {0.5f, 0.5f}}, "a", 0, 3});     // x 1..2, cell 0
    world.add({BoxShape{{2.6f, 1.0f}, {0.6f, 0.5f}}, "b2", 1, 4});    // x 2..3.2, cell 1
    EXPECT_EQ(owners(world, world.overlapPointAll({2.0f, 1.0f})),
              (std::vector<std::uint64_t>{2, 3, 1, 4}));
}

TEST(TriggerAreas, BodiesReportEnteringAndLeaving) {
    Colliders world;
    Collider area{BoxShape{{5, 5}, {1, 1}}, "hider", 3, 1};
    area.isTrigger = true;
    auto trigger = world.add(area);
    Collider dot{CircleShape{{0, 0}, 0.1f}, "electron", 4, 2};
    dot.detectsTriggers = true;
    auto body = world.add(dot);
    std::vector<std::string> events;
    const engine::Subscription entering = world.onTriggerEnter.subscribe([&](auto t, auto b) {
        EXPECT_EQ(t, trigger);
        EXPECT_EQ(b, body);
        events.push_back("enter");
    });
    const engine::Subscription leaving =
        world.onTriggerExit.subscribe([&](auto, auto) { events.push_back("exit"); });

    // The body starts outside the area, so this call raises nothing.
    world.updateTriggers();
    world.setShape(body, CircleShape{{5.2f, 4.9f}, 0.1f});
    world.updateTriggers();
    // The body has not moved since it entered, so a repeated update must not report it again.
    world.updateTriggers();
    world.setShape(body, CircleShape{{9, 9}, 0.1f});
    world.updateTriggers();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(world.overlapPoint({5, 5}));  // trigger areas are not hit by point queries
}

}  // namespace
