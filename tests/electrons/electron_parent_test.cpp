/*
 * Checks how ElectronParent fills loops with electrons and moves them. initPathsAsync takes the
 * loops, waits about a second of scene time, then places the electrons and raises
 * onElectronFlowStartComplete; cancelPendingPlacement before that stops both. Count and gap come
 * from the loop length and speed from the current, while parked electrons are reused before new
 * ones are made. Scene time passes when a test advances it, so positions can be worked out by
 * hand.
 */
#include "game/electrons/electron_parent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/app_log.h"
#include "game/electrons/electron_hider.h"

namespace game {
namespace {

// Gives both id lists one entry per point, so the three lists have the same length. The size is
// read from p.positionPath, since points has been moved from.
Path loopThrough(std::vector<engine::Vec3> points, double amps = 1.0) {
    Path p;
    p.positionPath = std::move(points);
    p.idPath.assign(p.positionPath.size(), 1);
    p.initIdPath.assign(p.positionPath.size(), 1);
    p.amps = amps;
    return p;
}

// 2.2 units: 1.2 along x, then 1 up.
Path bentLoop(double amps = 1.0) {
    return loopThrough({{0, 0, 0}, {1.2f, 0, 0}, {1.2f, 1, 0}}, amps);
}

struct ElectronParentTest : ::testing::Test {
    engine::Scene scene;
    ElectronParent parent{scene};
    int completions = 0;

    void SetUp() override {
        engine::AppLog::setEnabled(false);
        subscriptions.push_back(
            parent.onElectronFlowStartComplete.subscribe([this] { ++completions; }));
    }
    void TearDown() override { engine::AppLog::setEnabled(true); }

    // After the wait and the extra frame the electrons are placed and have moved by one frame, an
    // offset the spacing test adds to each position.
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
    const Case cases[] = {{2.2f, 4, 0.6f}, {2.0f, 4, 0.5f},       {0.3f, 0, 0}, {0, 0, 0},
                          {inf, 0, 0},     {std::nanf(""), 0, 0}, {-3, 0, 0},   {1e30f, 0, 0}};
    // With a wanted gap of 0.5, 2.2 / 0.5 = 4.4 is cut to 4 electrons, and 0.3 has room for none.
    // A negative length gives 0 too, and so must infinite, NaN and huge ones, whose quotient does
    // not fit an int.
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
    const double step = ElectronParent::kRunSpeed * engine::Scene::kDefaultFrameTime;
    EXPECT_NEAR(active[0]->position().x, step, 1e-4);
    EXPECT_NEAR(active[1]->position().x, 0.6 + step, 1e-4);
    EXPECT_EQ(active[2]->nextIdx(), 2);  // placed on the corner, heading up
    // 1.8 along the loop is 1.2 on the first leg and 0.6 up the second.
    EXPECT_NEAR(active[3]->position().y, 0.6 + step, 1e-4);
    EXPECT_FLOAT_EQ(active[3]->position().x, 1.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ElectronParentTest, LoopsTakeTheColoursInTurnAndWrap) {
    parent.electronColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    PathList loops;
    for (int i = 0; i < 5; ++i)
        loops.push_back(loopThrough({{0, float(i), 0}, {0.6f, float(i), 0}}));
    startAndPlace(loops);
    const auto& active = parent.activeElectrons();
    // Each loop is 0.6 long and 0.6 / 0.5 = 1.2 leaves one electron, so active[i] belongs to loop
    // i.
    ASSERT_EQ(active.size(), 5u);
    const int expected[] = {0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(active[i]->spriteColor(),
                  parent.electronColors[static_cast<std::size_t>(expected[i])]);
    }
}

TEST(ElectronSpeed, FollowsTheCurrentOnOneLogScaleFromACreepToARun) {
    struct Case {
        double amps, speed;
    };
    const double creep = ElectronParent::kCreepSpeed, run = ElectronParent::kRunSpeed;
    // The scale runs from 1e-6 A to 1 A, six tenfold steps, so 1e-3 A lies halfway and gets the
    // mean speed. Currents outside it stay at the end speeds, zero included, and the sign makes no
    // difference.
    const Case cases[] = {
        {1e-6, creep},
        {1e-9, creep},
        {0, creep},
        {1e-3, (creep + run) / 2},
        {-1e-3, (creep + run) / 2},
        {1.0, run},
        {40.0, run},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ElectronParent::speedFor(c.amps), c.speed, 1e-9) << c.amps;
    // Each tenfold current adds the same speed.
    EXPECT_NEAR(ElectronParent::speedFor(1e-2) - ElectronParent::speedFor(1e-3),
                ElectronParent::speedFor(1e-1) - ElectronParent::speedFor(1e-2), 1e-9);
}

TEST_F(ElectronParentTest, ElectronsOfEqualCurrentsMoveAlikeAndWeakerOnesSlower) {
    startAndPlace({bentLoop(0.9), bentLoop(0.9), bentLoop(0.0009)});
    const auto& active = parent.activeElectrons();
    // Four electrons per loop, in loop order: 0 to 3, 4 to 7, and 8 to 11 for the weak loop.
    ASSERT_EQ(active.size(), 12u);
    EXPECT_FLOAT_EQ(active[0]->speed(), active[4]->speed());
    EXPECT_LT(active[8]->speed(), active[0]->speed());
    EXPECT_FLOAT_EQ(active[8]->speed(), static_cast<float>(ElectronParent::speedFor(0.0009)));
}

TEST_F(ElectronParentTest, RestartsReuseParkedElectrons) {
    startAndPlace({bentLoop(), bentLoop()});
    EXPECT_EQ(parent.createdCount(), 8u);
    parent.deactivateAllElectrons();
    EXPECT_EQ(parent.idleCount(), 8u);
    startAndPlace({bentLoop()});
    EXPECT_EQ(parent.createdCount(), 8u);
    EXPECT_EQ(parent.activeElectrons().size(), 4u);
    EXPECT_EQ(parent.idleCount(), 4u);
    // Started without a stop, so running electrons are not taken back; 12 - 4 = 8 new ones bring
    // the 8 made so far to 16.
    startAndPlace({bentLoop(), bentLoop(), bentLoop()});
    EXPECT_EQ(parent.createdCount(), 16u);  // 4 still running, 12 more needed, 4 parked
    parent.deactivateAllElectrons();
    EXPECT_TRUE(parent.activeElectrons().empty());
    EXPECT_EQ(parent.idleCount(), 16u);
}

TEST_F(ElectronParentTest, EmptyLoopListStillCompletesAfterOneSecond) {
    parent.initPathsAsync({});
    scene.advanceSeconds(0.9);
    // Completion keeps its delay even with no loops: not yet at 0.9 s, done by 1.1 s. A listener
    // waiting for it is still released.
    EXPECT_EQ(completions, 0);
    scene.advanceSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parent.createdCount(), 0u);
}

TEST_F(ElectronParentTest, CancelledPlacementPlacesNothingAndStaysSilent) {
    parent.initPathsAsync({bentLoop()});
    scene.advanceSeconds(0.5);
    parent.cancelPendingPlacement();
    scene.advanceSeconds(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(parent.activeElectrons().empty());
}

TEST_F(ElectronParentTest, TheCapGivesEveryLoopItsFirstEightThenSharesTheRestByCurrent) {
    // Three 10-unit loops of 20 electrons each, one colour each, and the bent loop's 4.
    const Path strong = loopThrough({{0, 0, 0}, {10, 0, 0}}, 3.0);
    const Path weak = loopThrough({{0, 0, 0}, {10, 0, 0}}, 1.0);
    // The loops want 20 + 20 + 20 + 4 = 64 electrons, so a cap of 38 forces them to share.
    parent.maxElectronsPerRun = 38;
    startAndPlace({strong, weak, weak, bentLoop()});
    std::map<float, std::size_t> byColour;  // the loops' colours differ in red
    // Followed for the second loop alone. Its 10 electrons at the wanted gap of 0.5 would start no
    // further than 4.5; spread over 10 units they are about 1 apart.
    float furthest = 0;
    for (const Electron* e : parent.activeElectrons()) {
        ++byColour[e->defaultColor().r];
        if (e->defaultColor() == parent.electronColors[1])
            furthest = std::max(furthest, e->position().x);
    }
    // 8 + 8 + 8 + 4 first, then the 10 left by current, 3 : 1 : 1 (rounded up, as far as they
    // go); the fourth loop shares the first colour again.
    EXPECT_EQ(byColour[parent.electronColors[0].r], 13u + 4u);
    EXPECT_EQ(byColour[parent.electronColors[1].r], 10u);
    EXPECT_EQ(byColour[parent.electronColors[2].r], 10u);
    // Fewer than a loop wants are spread along all of it.
    EXPECT_GT(furthest, 8.5f);
}

TEST_F(ElectronParentTest, FirstArrivalIsTheNearestElectronBehindThePointOverItsSpeed) {
    const Path loop = loopThrough({{0, 0, 0}, {10, 0, 0}});
    // The plan is asked for directly, with no placement started; 10 / 0.5 gives the 20 electrons.
    const ElectronParent::RoutePlan plan = parent.plan({loop}).front();
    ASSERT_EQ(plan.count, 20u);
    EXPECT_FLOAT_EQ(plan.gap, 0.5f);
    // 1.35 along: the electron at 1.0 is 0.35 behind; it touches once its radius covers it.
    EXPECT_NEAR(*parent.firstArrival(plan, 1.35f), (0.35 - 0.15) / ElectronParent::kRunSpeed, 1e-6);
    // The electron at 1.0 is 0.1 behind, inside its radius of 0.15, so the wait is zero and not
    // negative.
    EXPECT_NEAR(*parent.firstArrival(plan, 1.1f), 0.0, 1e-9);
    // A plan without electrons has no arrival at all, which an empty result tells apart from 0 s.
    EXPECT_FALSE(parent.firstArrival({}, 1.0f));
}

TEST_F(ElectronParentTest, HiderMakesElectronsTransparentWhileInside) {
    // A 6-units-a-second electron (1 A) on a straight 4-unit loop passes a hider around x = 2.
    parent.electronStartGap = 4;  // a single electron on the 4.1-unit loop
    ElectronHider hider(scene, parent, engine::BoxShape{{2, 0}, {0.5f, 0.5f}});
    startAndPlace({loopThrough({{0, 0, 0}, {4, 0, 0}, {4, 0.1f, 0}})});
    ASSERT_EQ(parent.activeElectrons().size(), 1u);
    Electron& e = *parent.activeElectrons().front();
    const engine::Color shown = e.defaultColor();
    scene.advanceSeconds(0.1);
    EXPECT_EQ(e.spriteColor(), shown);
    scene.advanceSeconds(0.23);  // now at about x = 2
    EXPECT_EQ(e.spriteColor().a, 0.0f);
    // Another 0.3 s at 6 units a second is 1.8 units, to about x = 3.8, past the hider and short
    // of the corner at 4.
    scene.advanceSeconds(0.3);
    EXPECT_EQ(e.spriteColor(), shown);
}

}  // namespace
}  // namespace game
