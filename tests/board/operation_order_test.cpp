// Replays of damaged or cut-short histories call the board model's operations in any order and
// at any position, in the middle of any gesture the player holds. None of that may crash or
// leave anything behind that a clear cannot remove.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::testing::BoardFixture;

// Runs 3000 random calls for each seed, checks the node map after each one and ends with a clear.
// Clicks, drags and releases are picked independently, so a gesture may stay open across model
// operations, start twice or end without having begun.
TEST(OperationOrder, AnySequenceAtAnyPositionLeavesABoardThatClearsCompletely) {
    // A NaN makes every ordered comparison false, so a range test such as x < 0 || x >= width does
    // not reject it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (unsigned seed : {5u, 17u, 23u, 301u, 4096u}) {
        BoardFixture f;
        game::BoardEditor& c = f.controller;
        game::ElementsParent& r = f.elements();
        game::BoardModel& m = f.model();
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // Seven of twelve picks give a block in an 8 by 8 corner, so that operations keep meeting
        // each other; the other five give awkward positions.
        auto position = [&]() -> Vec3 {
            switch (pick(12)) {
                case 0:
                    return {nan, 3, 0};
                case 1:
                    return {inf, -inf, 0};
                case 2:
                    return {-4, 5, 0};
                case 3:
                    // Inside the grid by column but beyond its 200 rows.
                    return {5.3f, 250, 0};
                case 4:
                    // Steps of one eighth from 0 to 9.875, so many of these points lie between
                    // blocks. The braces fix the order of the two picks.
                    return {static_cast<float>(pick(80)) / 8.0f,
                            static_cast<float>(pick(80)) / 8.0f, 0};
                default: {
                    // Separate statements: argument order is unspecified, and a seed must give
                    // the same sequence with every compiler.
                    const int y = pick(8);
                    const int x = pick(8);
                    return BoardFixture::block(x, y);
                }
            }
        };
        // Shared by Rotate and UpdateResistance. For a rotation 90 and -90 are quarter turns and
        // 45 is not; the rest also tries zero, negative, huge and non-finite numbers.
        const float values[] = {90, -90, 45, nan, inf, -1, 0, 1000};
        const game::testing::Tool tools[] = {
            game::testing::Tool::lineDraw,   game::testing::Tool::move,
            game::testing::Tool::addElement, game::testing::Tool::remove,
            game::testing::Tool::settings,   game::testing::Tool::rotate};
        for (int step = 0; step < 3000; ++step) {
            // Position, value and type are picked on every step, whether or not the chosen case
            // uses them.
            const Vec3 at = position();
            const float value = values[pick(8)];
            const auto type = game::kAllElementTypes[static_cast<std::size_t>(pick(10))];
            // Cases 0 to 16 are operations; the five picks from 17 to 21 go to default and step
            // the scene, so several operations often run between two steps.
            switch (pick(22)) {
                case 0:
                    // The tool may change while a gesture of the previous one is still open.
                    f.toolbox.tool = tools[pick(6)];
                    break;
                case 1:
                    f.toolbox.selectedElementType = type;
                    c.onLeftClickDown(at);
                    break;
                case 2:
                    c.onDrag(at);
                    break;
                case 3:
                    c.onLeftClickUp(at);
                    break;
                case 4:
                    c.cancelOpenGesture();
                    break;
                case 5: {
                    const Vec3 to = position();
                    m.apply(game::Draw{at, to});
                    break;
                }
                case 6: {
                    const Vec3 to = position();
                    m.apply(game::Move{at, to});
                    break;
                }
                case 7:
                    c.showDeleteHighlights(at);
                    break;
                case 8:
                    m.apply(game::Delete{at});
                    break;
                case 9:
                    // Called for its effect on the board; the cast discards the result on purpose.
                    static_cast<void>(c.showSettingsHighlights(at));
                    break;
                case 10:
                    m.apply(game::AddElement{at, type});
                    break;
                case 11:
                    m.apply(game::Rotate{at, value});
                    break;
                case 12:
                    m.apply(game::UpdateResistance{at, value});
                    break;
                case 13:
                    m.apply(game::UpdateLevelId{at, "x"});
                    break;
                case 14:
                    m.apply(game::UpdateLED{at, {}});
                    break;
                case 15:
                    // Comes up about once in 220 steps, some 14 times in a run, so the board can
                    // fill up in between.
                    if (pick(10) == 0) c.clearAllForUndoRedo();
                    break;
                case 16:
                    // Removes whatever is selected at this moment, even if a gesture is still
                    // working with it.
                    r.chainDestroy(c.selectedElement());
                    break;
                default:
                    f.scene.step();
                    break;
            }
            // Even mid-gesture, every map entry names a live node standing at its key.
            for (const auto& [point, node] : f.board().nodeMap) {
                // Has to come before the next check, which reads the node through its handle.
                ASSERT_TRUE(f.board().live(node)) << "seed " << seed << " step " << step;
                ASSERT_EQ(f.board().node(node)->nodePoint, point)
                    << "seed " << seed << " step " << step;
            }
        }
        // Starts from whatever state the last step left, possibly with a gesture still open; the
        // step after it comes before the counts are read.
        c.clearAll();
        f.scene.step();
        EXPECT_EQ(f.board().liveNodeCount(), 0u) << seed;
        EXPECT_EQ(f.board().liveWireCount(), 0u) << seed;
        EXPECT_EQ(f.board().liveElementCount(), 0u) << seed;
        EXPECT_TRUE(f.board().nodeMap.empty()) << seed;
        EXPECT_TRUE(r.elements.empty()) << seed;
        // Adds up the occupied flags of all 40000 blocks. One left set without an element would
        // keep its block closed to later placements.
        int marked = 0;
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 200; ++y) marked += c.grid().GetValue(x, y)->hasElement;
        }
        EXPECT_EQ(marked, 0) << seed;
    }
}

}  // namespace
