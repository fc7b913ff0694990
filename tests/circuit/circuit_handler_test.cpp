#include "game/circuit/circuit_handler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "circuit_fixture.h"
#include "engine/app_log.h"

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
    engine::AppLog::setEnabled(true);
    engine::AppLog::startCapture();
    auto handler = f.solve(battery, {CircuitFixture::loop({101})});
    const auto lines = engine::AppLog::stopCapture();

    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_EQ(handler->circuit().entityCount(), 8u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CIRCUIT ELEMENT cOUNT8"), lines.end());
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
    auto handler = f.solve(battery, {CircuitFixture::loop({101}), CircuitFixture::loop({102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 2u);
    EXPECT_NEAR(handler->paths[0].relativePower, 0.75, 1e-9);
    EXPECT_NEAR(handler->paths[1].relativePower, 0.25, 1e-9);
    // Both loops run over the same two points.
    EXPECT_EQ(handler->getAllNodeIds().size(), 2u);
}

TEST(CircuitHandler, SeriesResistorCountsInBothBranches) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& series = f.resistor(101, kPlus, 2, 100);
    auto& left = f.resistor(102, 2, kGround, 100);
    auto& right = f.resistor(103, 2, kGround, 300);
    auto handler =
        f.solve(battery, {CircuitFixture::loop({101, 102}), CircuitFixture::loop({101, 103})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    const double first = series.getPower(0, 0) + left.getPower(0, 0);
    const double second = series.getPower(0, 0) + right.getPower(0, 0);
    // 9 V over 100 + 75 Ω.
    EXPECT_NEAR(series.getVAndI().current, 9.0 / 175, 1e-9);
    EXPECT_NEAR(handler->paths[0].relativePower, first / (first + second), 1e-9);
    EXPECT_NEAR(handler->paths[1].relativePower, second / (first + second), 1e-9);
}

TEST(CircuitHandler, SecondBatteryInSeriesJoinsOnlyThroughAKeptLoop) {
    CircuitFixture f;
    auto& first = f.battery(100, kPlus, kGround, 9);
    auto& second = f.battery(101, 2, kPlus, 3);
    auto& resistor = f.resistor(102, 2, kGround, 100);
    auto handler = f.solve(first, {CircuitFixture::loop({101, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_EQ(handler->getOtherVoltageSourceIds(), std::vector<int>{101});
    EXPECT_NEAR(resistor.getVAndI().current, 0.12, 1e-9);
    EXPECT_NEAR(second.getVAndI().current, -0.12, 1e-9);

    // A loop through nothing but the other battery takes no part.
    CircuitFixture g;
    auto& a = g.battery(100, kPlus, kGround, 9);
    g.battery(101, kPlus, kGround, 9);
    g.resistor(102, kPlus, kGround, 100);
    auto only = g.solve(a, {CircuitFixture::loop({101}), CircuitFixture::loop({102})});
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
    auto handler = f.solve(battery, {CircuitFixture::loop({101, 102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    EXPECT_TRUE(handler->paths.empty());
    EXPECT_NE(resistor.getVAndI().current, 0.0);
    ASSERT_EQ(handler->activeCores().size(), 1u);
    EXPECT_EQ(handler->activeCores()[0], &resistor);
}

TEST(CircuitHandler, LedConductsOnlyInsideItsWindow) {
    struct Case {
        double volts;
        float ohms;
        bool lit;
    };
    const Case cases[] = {
        {5, 150, true},    // about 1.9 V across it
        {1.5, 10, false},  // too little to light
        {12, 1, false},    // overdriven: bursts
    };
    for (const Case& c : cases) {
        CircuitFixture f;
        auto& battery = f.battery(100, kPlus, kGround, c.volts);
        auto& resistor = f.resistor(101, kPlus, 2, c.ohms);
        auto& led = f.add(ElementType::LED, 102, {2, kGround});
        auto handler = f.solve(battery, {CircuitFixture::loop({101, 102})});
        ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
        EXPECT_EQ(handler->paths.size(), c.lit ? 1u : 0u)
            << c.volts << " V, LED at " << led.voltage;
        EXPECT_EQ(led.pathActive(0, 0), c.lit);
        // One series loop carries one current, however hard the diode is driven.
        EXPECT_NEAR(led.current, resistor.current, 1e-9 * std::abs(resistor.current))
            << c.volts << " V";
    }
}

TEST(CircuitHandler, SwitchKeepsOnlyTheLoopsThroughItsJoinedContact) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    // Base on the battery, left contact on net 3, right contact on net 4.
    f.add(ElementType::SLIDE_SWITCH, 101, {kPlus, 3, 4});
    auto& left = f.resistor(102, 3, kGround, 100);
    auto& right = f.resistor(103, 4, kGround, 100);
    auto handler =
        f.solve(battery, {CircuitFixture::loop({101, 102}), CircuitFixture::loop({101, 103})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 1u);
    EXPECT_EQ(handler->paths[0].elementPath, (std::vector<int>{101, 103}));
    EXPECT_EQ(left.getVAndI().current, 0.0);
    EXPECT_NEAR(right.getVAndI().current, 0.09, 1e-6);
    EXPECT_DOUBLE_EQ(handler->paths[0].relativePower, 1.0);
}

TEST(CircuitHandler, LoopsWithoutResistivePowerShareEvenly) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 2);
    f.add(ElementType::LED, 101, {kPlus, kGround});
    f.add(ElementType::LED, 102, {kPlus, kGround});
    auto handler = f.solve(battery, {CircuitFixture::loop({101}), CircuitFixture::loop({102})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 2u);
    EXPECT_DOUBLE_EQ(handler->paths[0].relativePower, 0.5);
    EXPECT_DOUBLE_EQ(handler->paths[1].relativePower, 0.5);
}

TEST(CircuitHandler, RefusedCircuitReportsAndLeavesNoStaleValues) {
    CircuitFixture f;
    auto& battery = f.battery(100, kPlus, kGround, 9);
    auto& resistor = f.resistor(102, kPlus, kGround, 100);
    auto good = f.solve(battery, {CircuitFixture::loop({102})});
    ASSERT_TRUE(good->isBuildComplete);
    ASSERT_NE(resistor.getVAndI().current, 0.0);

    // Two unequal ideal batteries across the same nets cannot be solved.
    f.battery(101, kPlus, kGround, 5);
    auto bad = f.solve(battery, {CircuitFixture::loop({101, 102})});
    EXPECT_FALSE(bad->isBuildComplete);
    EXPECT_NE(bad->buildError(), "");
    EXPECT_EQ(resistor.getVAndI().current, 0.0);
    EXPECT_EQ(battery.nominalVoltage, 9);

    auto again = f.solve(battery, {CircuitFixture::loop({102})});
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
    auto handler = f.solve(battery, {CircuitFixture::loop({101}), CircuitFixture::loop({555})});
    ASSERT_TRUE(handler->isBuildComplete) << handler->buildError();
    ASSERT_EQ(handler->paths.size(), 1u);
    EXPECT_EQ(handler->paths[0].elementPath, std::vector<int>{101});
}

}  // namespace
}  // namespace game
