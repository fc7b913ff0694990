#include "game/simulation/simulation_handler.h"

#include "simulation_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::int32_t>;

// A switch at (10, 10) (base (10, 11), left (9, 10), right (11, 10)) fed from a battery at
// (10, 16); each contact leads through its own resistor back to the battery's negative side.
struct SwitchRestartTest : testing::SimulationFixture {
    ElementHandle battery, lever, leftResistor, rightResistor;

    void SetUp() override {
        SimulationFixture::SetUp();
        lever = place(ElementType::SLIDE_SWITCH, 10, 10);
        battery = place(ElementType::BATTERY_9V, 10, 16);
        leftResistor = place(ElementType::RESISTOR, 6, 8);    // A (5, 8), B (7, 8)
        rightResistor = place(ElementType::RESISTOR, 14, 8);  // A (13, 8), B (15, 8)
        wire(11, 16, 11, 14);
        wire(11, 14, 10, 14);
        wire(10, 14, 10, 11);
        wire(9, 10, 9, 8);
        wire(9, 8, 7, 8);
        wire(5, 8, 5, 18);
        wire(5, 18, 9, 18);
        wire(9, 18, 9, 16);
        wire(11, 10, 11, 8);
        wire(11, 8, 13, 8);
        wire(15, 8, 15, 20);
        wire(15, 20, 9, 20);
        wire(9, 20, 9, 18);
    }
};

TEST_F(SwitchRestartTest, OnlyLoopsThroughTheJoinedContactAreKept) {
    startAndSettle();
    // Joined base to right as placed: the route out by the open left contact carries no
    // current through the switch, so only the one out by the right contact is kept.
    EXPECT_EQ(keptLoops(), (std::vector<Ids>{{id(lever), id(rightResistor)}}));
    EXPECT_EQ(core(leftResistor).current, 0.0);
    EXPECT_NEAR(std::abs(core(rightResistor).current), 9.0 / 220.0, 1e-6);
}

TEST_F(SwitchRestartTest, ClickingTheSwitchFlipsItAndRestarts) {
    startAndSettle();
    clickAt(at(10, 14));  // select a wire-free spot first: nothing there
    clickAt(at(14, 8));
    EXPECT_TRUE(readout.visible);
    clickAt(at(10, 10));
    EXPECT_TRUE(level.isSameSimulation);
    EXPECT_FALSE(readout.visible);
    EXPECT_TRUE(handler.prevSelectedElement().isNull());
    EXPECT_FALSE(behaviours.slideSwitch(lever)->isLeftOn());
    EXPECT_EQ(keptLoops(), (std::vector<Ids>{{id(lever), id(leftResistor)}}));
    EXPECT_EQ(core(rightResistor).current, 0.0);
    bench.scene.advanceSeconds(2.0);
    EXPECT_EQ(completions, 2);
}

TEST_F(SwitchRestartTest, QuickFlipsLeaveOnlyTheLastRunsElectronsAndOneCompletion) {
    startAndSettle();
    ASSERT_EQ(completions, 1);
    clickAt(at(10, 10));
    bench.scene.advanceSeconds(0.3);
    clickAt(at(10, 10));
    bench.scene.advanceSeconds(3.0);
    EXPECT_EQ(completions, 2);
    ASSERT_EQ(handler.circuits().size(), 1u);
    const auto& loops = handler.circuits().front().paths;
    for (const Electron* e : electrons.activeElectrons()) {
        bool onCurrentLoop = false;
        for (const Path& p : loops) {
            onCurrentLoop |= e->positions()->size() == p.positionPath.size() &&
                             e->positions()->front() == p.positionPath.front().xy() &&
                             e->positions()->back() == p.positionPath.back().xy();
        }
        EXPECT_TRUE(onCurrentLoop);
    }
}

}  // namespace
}  // namespace game
