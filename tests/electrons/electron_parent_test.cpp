/*
 * Tests how electrons are laid out on the current loops, coloured, given a speed, pooled and
 * hidden. A test builds paths, hands them to the parent through startAndPlace() and inspects the
 * active electrons once the start delay has run out. Counts of created, active and idle electrons
 * show whether parked ones are reused. The expected positions and counts follow from the loop
 * length and the start gap.
 */
#include "game/electrons/electron_parent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/app_log.h"
#include "game/electrons/electron_hider.h"

namespace game {
namespace {

// Builds a path with one id per point. The ids are all 1, and their lists are sized from
// positionPath because points has already been moved from.
Path loopThrough(std::vector<engine::Vec3> points, double share = 1.0) {
    Path p;
    p.positionPath = std::move(points);
    p.idPath.assign(p.positionPath.size(), 1);
    p.initIdPath.assign(p.positionPath.size(), 1);
    p.relativePower = share;
    return p;
}

// 2.2 units: 1.2 along x, then 1 up.
Path bentLoop(double share = 1.0) {
    return loopThrough({{0, 0, 0}, {1.2f, 0, 0}, {1.2f, 1, 0}}, share);
}

struct ElectronParentTest : ::testing::Test {
    engine::Scene scene;
    ElectronParent parent{scene};
    int completions = 0;

    void SetUp() override {
        // The log switch is shared beyond this fixture, so TearDown turns it on again for the
        // tests that follow.
        engine::AppLog::setEnabled(false);
        subscriptions.push_back(
            parent.onElectronFlowStartComplete.subscribe([this] { ++completions; }));
    }
    void TearDown() override { engine::AppLog::setEnabled(true); }

    // Placement waits one second after the call. With the extra frame, the electrons have been
    // placed and have moved by one step when this returns.
    void startAndPlace(PathList paths) {
        parent.initPathsAsync(std::move(paths));
        scene.advanceSeconds(1.0);
        scene.step();
    }
    std::vector<engine::Subscription> subscriptions;
};

TEST(ElectronSpacing, CountAndGapFollowTheLoopLength) {
    struct Case {
        float length;
        int count;
        float gap;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // At a 0.5 gap, 2.2 units hold 4 electrons and the gap widens to 0.6, while 2.0 units fit 4
    // exactly. A loop of 0.3 is shorter than one gap and gets none. Infinite, NaN, negative and
    // huge lengths also give zero; 1e30 would ask for more electrons than an int can count.
    const Case cases[] = {{2.2f, 4, 0.6f}, {2.0f, 4, 0.5f},       {0.3f, 0, 0}, {0, 0, 0},
                          {inf, 0, 0},     {std::nanf(""), 0, 0}, {-3, 0, 0},   {1e30f, 0, 0}};
    for (const Case& c : cases) {
        const auto spacing = ElectronParent::spacingFor(c.length, 0.5f);
        EXPECT_EQ(spacing.electronCount, c.count) << c.length;
        EXPECT_NEAR(spacing.gap, c.gap, 1e-5) << c.length;
    }
}

TEST_F(ElectronParentTest, ElectronsAreSpacedAlongTheLoopAcrossCorners) {
    startAndPlace({bentLoop()});
    const auto& active = parent.activeElectrons();
    ASSERT_EQ(active.size(), 4u);
    // Placed at 0, 0.6, 1.2 and 1.8 along the loop; the first frame then moved each by one step.
    const double step = parent.maxElectronSpeed * engine::Scene::kDefaultFrameTime;
    EXPECT_NEAR(active[0]->position().x, step, 1e-4);
    EXPECT_NEAR(active[1]->position().x, 0.6 + step, 1e-4);
    EXPECT_EQ(active[2]->nextIdx(), 2);  // placed on the corner, heading up
    // The first leg uses up 1.2 of the 1.8 units, which leaves 0.6 on the way up.
    EXPECT_NEAR(active[3]->position().y, 0.6 + step, 1e-4);
    EXPECT_FLOAT_EQ(active[3]->position().x, 1.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ElectronParentTest, LoopsTakeTheColoursInTurnAndWrap) {
    parent.electronColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    PathList loops;
    // Each loop is 0.6 long and holds a single electron, so active[i] belongs to loop i.
    for (int i = 0; i < 5; ++i)
        loops.push_back(loopThrough({{0, float(i), 0}, {0.6f, float(i), 0}}));
    startAndPlace(loops);
    const auto& active = parent.activeElectrons();
    ASSERT_EQ(active.size(), 5u);
    const int expected[] = {0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(active[i]->spriteColor(),
                  parent.electronColors[static_cast<std::size_t>(expected[i])]);
    }
}

TEST_F(ElectronParentTest, SpeedFollowsTheLoopShare) {
    parent.maxElectronSpeed = 4;
    startAndPlace({bentLoop(0.25)});
    // The top speed of 4 times the loop's share of 0.25 gives 1.
    EXPECT_FLOAT_EQ(parent.activeElectrons().front()->speed(), 1.0f);
}

TEST_F(ElectronParentTest, RestartsReuseParkedElectrons) {
    startAndPlace({bentLoop(), bentLoop()});
    EXPECT_EQ(parent.createdCount(), 8u);
    parent.deactivateAllElectrons();
    EXPECT_EQ(parent.idleCount(), 8u);
    // The one loop takes 4 of the 8 parked electrons, so nothing new is created.
    startAndPlace({bentLoop()});
    EXPECT_EQ(parent.createdCount(), 8u);
    EXPECT_EQ(parent.activeElectrons().size(), 4u);
    EXPECT_EQ(parent.idleCount(), 4u);
    // There is no deactivation before this start, so the 4 running electrons stay in use and
    // cannot serve the new loops.
    startAndPlace({bentLoop(), bentLoop(), bentLoop()});
    EXPECT_EQ(parent.createdCount(), 16u);  // 4 still running, 12 more needed, 4 parked
    parent.deactivateAllElectrons();
    EXPECT_TRUE(parent.activeElectrons().empty());
    EXPECT_EQ(parent.idleCount(), 16u);
}

TEST_F(ElectronParentTest, EmptyLoopListStillCompletesAfterOneSecond) {
    parent.initPathsAsync({});
    // The delay applies without any loops too: nothing is reported at 0.9 s, and completion has
    // arrived by 1.1 s.
    scene.advanceSeconds(0.9);
    EXPECT_EQ(completions, 0);
    scene.advanceSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parent.createdCount(), 0u);
}

TEST_F(ElectronParentTest, CancelledPlacementPlacesNothingAndStaysSilent) {
    parent.initPathsAsync({bentLoop()});
    // Half of the delay has passed, so the cancel comes before anything is placed.
    scene.advanceSeconds(0.5);
    parent.cancelPendingPlacement();
    scene.advanceSeconds(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(parent.activeElectrons().empty());
}

TEST_F(ElectronParentTest, TheCapGivesEveryLoopItsFirstEightBeforeAnyLoopMore) {
    // Three 10-unit loops of 20 electrons each, one colour each, and the bent loop's 4.
    const Path longLoop = loopThrough({{0, 0, 0}, {10, 0, 0}});
    // The loops ask for 20 + 20 + 20 + 4 = 64 electrons, well over this cap.
    parent.maxElectronsPerRun = 30;
    startAndPlace({longLoop, longLoop, longLoop, bentLoop()});
    std::map<float, std::size_t> byColour;  // the loops' colours differ in red
    for (const Electron* e : parent.activeElectrons()) ++byColour[e->defaultColor().r];
    ASSERT_EQ(parent.activeElectrons().size(), 30u);
    // 8 + 8 + 8 + 4 first, then the 2 left go to the first loop; the fourth loop shares the
    // first colour again.
    EXPECT_EQ(byColour[parent.electronColors[0].r], 10u + 4u);
    EXPECT_EQ(byColour[parent.electronColors[1].r], 8u);
    EXPECT_EQ(byColour[parent.electronColors[2].r], 8u);
}

TEST_F(ElectronParentTest, HiderMakesElectronsTransparentWhileInside) {
    // A 1 s-per-unit electron on a straight 4-unit loop passes a hider around x = 2.
    parent.maxElectronSpeed = 1;
    // 4.1 units divided by a gap of 4 leaves room for one electron.
    parent.electronStartGap = 4;  // a single electron on the 4.1-unit loop
    // The box covers x from 1.5 to 2.5. At 1 unit per second the electron is outside after one
    // second, inside after two and past it after three.
    ElectronHider hider(scene, parent, engine::BoxShape{{2, 0}, {0.5f, 0.5f}});
    startAndPlace({loopThrough({{0, 0, 0}, {4, 0, 0}, {4, 0.1f, 0}})});
    ASSERT_EQ(parent.activeElectrons().size(), 1u);
    Electron& e = *parent.activeElectrons().front();
    const engine::Color shown = e.defaultColor();
    scene.advanceSeconds(1.0);
    EXPECT_EQ(e.spriteColor(), shown);
    scene.advanceSeconds(1.0);  // now at about x = 2
    EXPECT_EQ(e.spriteColor().a, 0.0f);
    scene.advanceSeconds(1.0);
    EXPECT_EQ(e.spriteColor(), shown);
}

}  // namespace
}  // namespace game
