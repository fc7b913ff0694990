#include "game/circuit/circuit_handler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "circuit_fixture.h"

namespace game {
namespace {

using testing::CircuitFixture;

// Net 1 is the battery's positive side and net 9 its negative side (ground) in every test.
constexpr std::uint32_t kPlus = 1;
constexpr std::uint32_t kGround = 9;

TEST(CircuitHandler, OneLoopHoldsSourceModelsAndResistorWithTheWholeShare) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& resistor = f.resistor(101, kPlus, kGround, 100);
    auto handler = f.solve(battery, {f.loop({101})});

    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_EQ(handler->circuit().entityCount(), 8u);
    ASSERT_EQ(handler->paths.size(), 1u);
    EXPECT_DOUBLE_EQ(handler->paths[0].relativePower, 1.0);
    EXPECT_NEAR(resistor.getVAndI().voltage, 9, 1e-9);
    EXPECT_NEAR(resistor.getVAndI().current, 0.09, 1e-9);
    EXPECT_NEAR(battery.getVAndI().current, -0.09, 1e-9);
    EXPECT_EQ(battery.nominalVoltage, 9);
}

TEST(CircuitHandler, ParallelLoopsShareByTheirPower) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, kGround, 900);   // 0.09 W
    f.resistor(102, kPlus, kGround, 2700);  // 0.03 W
    auto handler = f.solve(battery, {f.loop({101}), f.loop({102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 2u);
    EXPECT_NEAR(handler->paths[0].relativePower, 0.75, 1e-9);
    EXPECT_NEAR(handler->paths[1].relativePower, 0.25, 1e-9);
    // Both loops run over the same two points.
    EXPECT_EQ(handler->getAllNodeIds().size(), 2u);
}

TEST(CircuitHandler, BranchSharesFollowTheirCurrentsNotTheirPower) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& series = f.resistor(101, kPlus, 2, 100);
    f.resistor(102, 2, kGround, 100);
    f.resistor(103, 2, kGround, 300);
    auto handler = f.solve(battery, {f.loop({101, 102}), f.loop({101, 103})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    // 9 V over 100 + 75 Ω; the branches carry 3:1 (their power with the series part, 1.3:1).
    EXPECT_NEAR(series.getVAndI().current, 9.0 / 175, 1e-9);
    EXPECT_NEAR(handler->paths[0].relativePower, 0.75, 1e-9);
    EXPECT_NEAR(handler->paths[1].relativePower, 0.25, 1e-9);
}

TEST(CircuitHandler, LoopPassingAPartAgainstItsCurrentIsDropped) {
    // A bridge: 1 -> 2 -> ground and 1 -> 3 -> ground, unbalanced, with a crossing from 2 to 3.
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, 2, 100);
    f.resistor(102, 2, kGround, 1000);
    f.resistor(103, kPlus, 3, 1000);
    f.resistor(104, 3, kGround, 100);
    f.resistor(105, 2, 3, 1000);
    auto handler = f.solve(battery, {f.loop({101, 102}), f.loop({103, 104}),
                                     f.loop({101, 105, 104}), f.loop({103, 105, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    std::vector<std::vector<int>> kept;
    for (const Path& path : handler->paths) kept.push_back(path.elementPath);
    // The crossing carries current from 2 to 3: the loop that runs it from 3 to 2 shows none.
    EXPECT_EQ(kept, (std::vector<std::vector<int>>{{101, 102}, {103, 104}, {101, 105, 104}}));
    double total = 0;
    for (const Path& path : handler->paths) total += path.relativePower;
    EXPECT_NEAR(total, 1.0, 1e-12);
}

TEST(CircuitHandler, LoopRunsTheWayTheStrongerBatteryDrives) {
    // A 9 V battery (placed first) and a 12 V one against it, around one resistor.
    CircuitFixture f;
    auto& weak = f.battery(100, kPlus, kGround, 9);
    f.battery(101, kPlus, 2, 12);  // + on the weak battery's +, - on net 2
    auto& resistor = f.resistor(102, 2, kGround, 100);
    // Leaving the weak battery's + the route enters the strong one at its + terminal: as found,
    // the loop runs against the 12 V battery.
    Path found = f.loop({101, 102});
    auto handler = f.solve(weak, {found});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 1u);
    const Path& shown = handler->paths[0];
    EXPECT_NEAR(std::abs(resistor.current), 3.0 / 100, 1e-9);
    // Turned round: it now starts at the weak battery's - terminal and meets the resistor first.
    EXPECT_EQ(shown.elementPath, (std::vector<int>{102, 101}));
    EXPECT_EQ(shown.idPath.front(), found.idPath.back());
    EXPECT_EQ(shown.idPath.back(), found.idPath.front());
    ASSERT_EQ(shown.elementEntries.size(), 2u);
    EXPECT_EQ(shown.idPath[static_cast<std::size_t>(shown.elementEntries[0])], kGround);
}

TEST(CircuitHandler, SecondBatteryInSeriesJoinsOnlyThroughAKeptLoop) {
    CircuitFixture f;
    auto& first = f.battery(100, kPlus, kGround, 9);
    auto& second = f.battery(101, 2, kPlus, 3);
    auto& resistor = f.resistor(102, 2, kGround, 100);
    auto handler = f.solve(first, {f.loop({101, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_EQ(handler->getOtherVoltageSourceIds(), std::vector<int>{101});
    EXPECT_NEAR(resistor.getVAndI().current, 0.12, 1e-9);
    EXPECT_NEAR(second.getVAndI().current, -0.12, 1e-9);

    // A loop through nothing but the other battery takes no part.
    CircuitFixture g;
    auto& a = g.battery(100, kPlus, kGround, 9);
    g.battery(101, kPlus, kGround, 9);
    g.resistor(102, kPlus, kGround, 100);
    auto only = g.solve(a, {g.loop({101}), g.loop({102})});
    ASSERT_TRUE(only->isBuildComplete) << only->buildError();
    EXPECT_EQ(only->circuit().entityCount(), 8u);
    EXPECT_EQ(only->paths.size(), 1u);
    EXPECT_TRUE(only->getOtherVoltageSourceIds().empty());
}

TEST(CircuitHandler, ReverseDiodeDropsItsLoopButItsResistorStillConducts) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& resistor = f.resistor(101, kPlus, 2, 100);
    f.add(ElementType::DIODE_NORMAL, 102, {kGround, 2});
    auto handler = f.solve(battery, {f.loop({101, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_TRUE(handler->paths.empty());
    EXPECT_NE(resistor.getVAndI().current, 0.0);
    ASSERT_EQ(handler->activeCores().size(), 1u);
    EXPECT_EQ(handler->activeCores()[0], &resistor);
}

TEST(CircuitHandler, LedCarriesElectronsWheneverItCarriesCurrentAndLightsOnlyInItsWindow) {
    struct Case {
        double volts;
        float ohms;
        bool lit;
    };
    const Case cases[] = {
        {5, 150, true},    // about 1.9 V across it
        {1.5, 10, false},  // too little to light, yet a few mA flow
        {12, 1, false},    // overdriven: bursts, and the current still flows
    };
    for (const Case& c : cases) {
        CircuitFixture f;
        auto& battery = f.battery(100, kPlus, kGround, c.volts);
        auto& resistor = f.resistor(101, kPlus, 2, c.ohms);
        auto& led = f.add(ElementType::LED, 102, {2, kGround});
        auto handler = f.solve(battery, {f.loop({101, 102})});
        ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
        EXPECT_EQ(handler->paths.size(), 1u) << c.volts << " V, LED at " << led.voltage;
        EXPECT_EQ(led.pathActive(0, 0), c.lit);
        // One series loop carries one current, however hard the diode is driven.
        EXPECT_NEAR(led.current, resistor.current, 1e-9 * std::abs(resistor.current))
            << c.volts << " V";
    }
}

TEST(CircuitHandler, ForwardDiodeBelowSevenTenthsOfAVoltStillCarriesElectrons) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 1.5);
    f.resistor(101, kPlus, 2, 100);
    auto& diode = f.add(ElementType::DIODE_NORMAL, 102, {2, kGround});
    auto handler = f.solve(battery, {f.loop({101, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_LT(diode.voltage, 0.7);
    EXPECT_GT(diode.current, 1e-3);
    EXPECT_EQ(handler->paths.size(), 1u);
}

TEST(CircuitHandler, SwitchKeepsOnlyTheLoopsThroughItsJoinedContact) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    // Base on the battery, left contact on net 3, right contact on net 4.
    f.add(ElementType::SLIDE_SWITCH, 101, {kPlus, 3, 4});
    auto& left = f.resistor(102, 3, kGround, 100);
    auto& right = f.resistor(103, 4, kGround, 100);
    auto handler = f.solve(battery, {f.loop({101, 102}), f.loop({101, 103})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 1u);
    EXPECT_EQ(handler->paths[0].elementPath, (std::vector<int>{101, 103}));
    EXPECT_EQ(left.getVAndI().current, 0.0);
    EXPECT_NEAR(right.getVAndI().current, 0.09, 1e-6);
    EXPECT_DOUBLE_EQ(handler->paths[0].relativePower, 1.0);
}

TEST(CircuitHandler, EqualLoopsWithoutResistanceShareEvenly) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 2);
    f.add(ElementType::LED, 101, {kPlus, kGround});
    f.add(ElementType::LED, 102, {kPlus, kGround});
    auto handler = f.solve(battery, {f.loop({101}), f.loop({102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 2u);
    EXPECT_NEAR(handler->paths[0].relativePower, 0.5, 1e-9);
    EXPECT_NEAR(handler->paths[1].relativePower, 0.5, 1e-9);
}

TEST(CircuitHandler, RefusedCircuitReportsAndLeavesNoStaleValues) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& resistor = f.resistor(102, kPlus, kGround, 100);
    auto good = f.solve(battery, {f.loop({102})});
    ASSERT_TRUE(good->isBuildComplete);
    ASSERT_NE(resistor.getVAndI().current, 0.0);

    // Two unequal ideal batteries across the same nets cannot be solved.
    f.battery(101, kPlus, kGround, 5);
    auto bad = f.solve(battery, {f.loop({101, 102})});
    EXPECT_FALSE(bad->isBuildComplete);
    EXPECT_NE(bad->buildError(), "");
    EXPECT_EQ(resistor.getVAndI().current, 0.0);
    EXPECT_EQ(battery.nominalVoltage, 9);

    auto again = f.solve(battery, {f.loop({102})});
    ASSERT_TRUE(again->isBuildComplete) << again->buildError();
    EXPECT_NEAR(resistor.getVAndI().current, 0.09, 1e-9);
}

// A battery placed on its own, or whose loops run through other batteries alone.
TEST(CircuitHandler, BatteryWithoutLoopsSolvesToNothing) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto handler = f.solve(battery, {});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_TRUE(handler->paths.empty());
    EXPECT_EQ(battery.getVAndI().current, 0.0);
    EXPECT_NEAR(battery.getVAndI().voltage, 9, 1e-12);
}

TEST(CircuitHandler, UnknownComponentOnALoopDropsTheLoopOnly) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, kGround, 100);
    auto handler = f.solve(battery, {f.loop({101}), f.loop({555})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 1u);
    EXPECT_EQ(handler->paths[0].elementPath, std::vector<int>{101});
}

}  // namespace
}  // namespace game
