/*
 * Checks how the grid turns world points and indices into blocks, where its bounds lie and when it
 * announces a change. The lookup tests start from filledGrid, because a block that was never set
 * reads as null and could not be told from a point outside. Approximate block equality and the
 * rounding of the cell size are tested on their own, without a lookup.
 */
#include "game/board/grid_v2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vec3;
using game::GridBlock;
using game::GridBlocksParent;
using game::GridV2;

// Every block stores its own centre, so the block a lookup returns tells which cell was hit. With
// c = 2, cell (1, 2) holds (3, 5).
GridV2 filledGrid(float c) {
    GridV2 grid(200, 200, c, {0, 0, 0});
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            grid.SetValue(x, y, GridBlock{{(x + 0.5f) * c, (y + 0.5f) * c, 0}});
        }
    }
    return grid;
}

TEST(Grid, PointsMapToTheBlockOnTheirRightOrAbove) {
    const float c = 2.0f;
    const GridV2 grid = filledGrid(c);
    struct Case {
        Vec3 point;
        int x = 0, y = 0;
    };
    // With a cell size of 2, (3.9, 5.99) divides to (1.95, 2.995) and rounds down to (1, 2).
    const Case cases[] = {
        {{c, 0.5f * c, 0}, 1, 0},  // a cell boundary belongs to the block on its right
        {{0, 0, 0}, 0, 0},
        {{3.9f, 5.99f, 7}, 1, 2},  // z is ignored
        {{399.99f, 399.99f, 0}, 199, 199},
    };
    for (const Case& k : cases) {
        const GridBlock* block = grid.GetValue(k.point);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->center, (Vec3{(k.x + 0.5f) * c, (k.y + 0.5f) * c, 0}));
    }
}

TEST(Grid, PointsThatMapToNoValidIndexAreOutsideTheGrid) {
    const GridV2 grid = filledGrid(1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The upper edge at 200 is already outside. Converting NaN, an infinity or a value beyond the
    // int range, such as 2.2e9, to int is undefined in C++, so these must be ruled out before an
    // index is formed.
    const Vec3 outside[] = {{-0.01f, 5, 0}, {5, -0.01f, 0}, {200, 5, 0},   {5, 200, 0},
                            {nan, 5, 0},    {5, nan, 0},    {inf, 5, 0},   {-inf, 5, 0},
                            {3e38f, 5, 0},  {-3e38f, 5, 0}, {5, 2.2e9f, 0}};
    for (const Vec3& p : outside) {
        EXPECT_EQ(grid.GetValue(p), nullptr) << p;
    }
    EXPECT_FALSE(grid.GetXY({nan, 0, 0}).has_value());
    EXPECT_EQ(grid.GetValue(-1, 0), nullptr);
}

TEST(Grid, WritesOutsideAreIgnoredAndChangesAreAnnounced) {
    GridV2 grid(3, 3, 1.0f, {0, 0, 0});
    std::vector<std::pair<int, int>> changes;
    // Declared after the vector, so it is destroyed first and the lambda never outlives what it
    // refers to.
    const engine::Subscription announcing =
        grid.OnGridValueChanged.subscribe([&](const GridV2&, game::OnGridValueChangedEventArgs e) {
            changes.emplace_back(e.x, e.y);
        });
    grid.SetValue(3, 0, GridBlock{});
    grid.SetValue(-1, 0, GridBlock{});
    EXPECT_TRUE(changes.empty());
    grid.SetValue(Vec3{2.5f, 1.5f, 0}, GridBlock{{2.5f, 1.5f, 0}});
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(grid.GetValue(1, 1), nullptr);  // never set
}

TEST(Grid, CornerAndCentreDifferAndBlocksCompareApproximately) {
    const GridV2 grid = filledGrid(1.0f);
    EXPECT_EQ(grid.GetWorldPosition(0, 0), (Vec3{0, 0, 0}));
    EXPECT_EQ(grid.GetValue(0, 0)->center, (Vec3{0.5f, 0.5f, 0}));
    // Index 200 has no block, yet its corner position is still computed: it is the grid's upper
    // right corner.
    EXPECT_EQ(grid.GetWorldPosition(200, 200), (Vec3{200, 200, 0}));

    const GridBlock a{{10.5f, 10.5f, 0}};
    // Neighbouring floats near 10.5 are about 1e-6 apart, so this offset survives rounding and
    // really tests the tolerance.
    const GridBlock near{{10.5f + 5e-6f, 10.5f, 0}};
    const GridBlock far{{10.5f + 1e-4f, 10.5f, 0}};
    EXPECT_TRUE(a.equals(&near));
    EXPECT_FALSE(a.equals(&far));
    EXPECT_FALSE(a.equals(nullptr));
}

TEST(Grid, CellSizeIsTheTemplateWidthRoundedUp) {
    // Zero, negative and NaN widths fall back to 1, the smallest cell size.
    const std::pair<float, int> cases[] = {{1.2f, 2}, {1.0f, 1},  {0.3f, 1},         {2.0f, 2},
                                           {0.0f, 1}, {-3.0f, 1}, {std::nanf(""), 1}};
    for (auto [width, expected] : cases) {
        EXPECT_EQ(GridBlocksParent{width}.getGridBlockWidth(), expected) << width;
    }
}

}  // namespace
