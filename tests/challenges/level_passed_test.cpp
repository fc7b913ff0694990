// The pass test of one component: which criterion decides, magnitudes for non-diodes, signed
// values for diodes, inclusive bounds, and the LED and a failed component judged on what the
// player sees.
#include "game/challenges/level_passed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/board/element.h"
#include "game/cores/core_factory.h"
#include "game/cores/diode_core.h"

namespace game {
namespace {

struct Owner : CoreOwner {
    int elementId() const override { return 100; }
    bool isDualNode() const override { return true; }
    void setValueText(const std::string&) override {}
};
// Every terminal reports node 0. That is enough here because no circuit is solved: the judged
// voltage and current are written straight into the core.
struct Nets : NetIds {
    int nodeIdOf(NodeHandle) const override { return 0; }
};

// Enables the voltage criterion alone. The bounds are stored as given, without sorting, which lets
// the swapped row pass 3 as the minimum and 2 as the maximum.
ElementLevelData voltageWindow(float low, float high) {
    ElementLevelData d;
    d.useVoltageCutoff = true;
    d.minVoltage = low;
    d.maxVoltage = high;
    return d;
}

struct Judge : ::testing::Test {
    Owner owner;
    Nets nets;
    // Builds a new core for each call, so no reading carries over from one row to the next. What
    // the player saw comes in separately through seen, whose default is neither lit nor failed.
    bool passes(ElementType type, const ElementLevelData& criterion, double volts, double amps = 0,
                SeenComponent seen = {}) {
        const std::vector<NodeHandle> terminals = {NodeHandle{1, 1}, NodeHandle{2, 1}};
        const auto core = makeCoreElement(type, terminals, owner, nets);
        // The readings are set by hand in place of a solve, so a row can pair values that no real
        // circuit would give, such as a NaN voltage.
        core->voltage = volts;
        core->current = amps;
        return levelPassed(criterion, *core, seen);
    }
};

TEST_F(Judge, TheFirstEnabledCriterionDecidesOnTheRightValues) {
    // A NaN is neither below the minimum nor above the maximum, so a check that only rejects
    // values outside the window would let it pass. The row expects a failure.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ElementLevelData both = voltageWindow(2, 3);
    // The current window of 10 to 11 A would reject the row's 0.5 A. The row still passes because
    // 2.5 V lies within 2 to 3 V and the voltage window is the one that decides.
    both.useCurrentCutOff = true;  // hidden by the voltage window
    both.minCurrent = 10;
    both.maxCurrent = 11;
    ElementLevelData current;
    // With only this window enabled, the battery row at -0.015 A passes by its magnitude, 0.015,
    // and its 9 V plays no part.
    current.useCurrentCutOff = true;
    current.minCurrent = 0.01f;
    current.maxCurrent = 0.02f;
    ElementLevelData lit;
    // This criterion needs an LED that was seen lit. The plain diode and the resistor fail it even
    // with lit set, and an LED at 1.9 V fails while it is still dark.
    lit.checkForOnState = true;
    // The rows with failed set show its limits: it overrules a reading inside an enabled window,
    // but with no criterion enabled the component still passes.
    struct Case {
        const char* what;
        ElementType type;
        ElementLevelData criterion;
        double volts, amps;
        SeenComponent seen;
        bool passes;
    } cases[] = {
        {"resistor, reversed", ElementType::RESISTOR, voltageWindow(2, 3), -2.5, 0, {}, true},
        {"resistor, low end", ElementType::RESISTOR, voltageWindow(2, 3), 2.0, 0, {}, true},
        {"resistor, high end", ElementType::RESISTOR, voltageWindow(2, 3), 3.0, 0, {}, true},
        {"resistor, just above", ElementType::RESISTOR, voltageWindow(2, 3), 3.001, 0, {}, false},
        {"diode, reversed", ElementType::DIODE_NORMAL, voltageWindow(2, 3), -2.5, 0, {}, false},
        {"not a number", ElementType::RESISTOR, voltageWindow(2, 3), nan, 0, {}, false},
        {"both windows", ElementType::RESISTOR, both, 2.5, 0.5, {}, true},
        {"current window", ElementType::BATTERY_9V, current, 9, -0.015, {}, true},
        {"bounds swapped", ElementType::RESISTOR, voltageWindow(3, 2), 2.5, 0, {}, false},
        {"no criterion", ElementType::RESISTOR, ElementLevelData{}, 100, 5, {}, true},
        {"LED lit", ElementType::LED, lit, 1.9, 0.02, {.lit = true}, true},
        // In its window but still dark on screen: the player has not seen it light.
        {"LED dark", ElementType::LED, lit, 1.9, 0.02, {}, false},
        {"plain diode lit test", ElementType::DIODE_NORMAL, lit, 0.7, 0.02, {.lit = true}, false},
        {"resistor lit test", ElementType::RESISTOR, lit, 1.9, 0.02, {.lit = true}, false},
        // In its window, but the player saw it fail: a burst LED, a burnt diode, a blown fan.
        {"burst LED in its window",
         ElementType::LED,
         voltageWindow(0, 100),
         9,
         0.5,
         {.failed = true},
         false},
        {"blown fan in its window",
         ElementType::FAN_9V,
         voltageWindow(6, 9),
         7.05,
         2.9,
         {.failed = true},
         false},
        {"burnt diode, current window",
         ElementType::DIODE_NORMAL,
         current,
         0.9,
         0.015,
         {.failed = true},
         false},
        {"failed, no criterion",
         ElementType::FAN_9V,
         ElementLevelData{},
         12,
         0.4,
         {.failed = true},
         true},
    };
    for (const Case& c : cases) {
        // The row's name is printed on a mismatch, since all rows share this one line.
        EXPECT_EQ(passes(c.type, c.criterion, c.volts, c.amps, c.seen), c.passes) << c.what;
    }
}

TEST(LevelConfigs, CopyingACriterionKeepsTheOwnTypeAndAnEmptyIdKeepsTheLabel) {
    ElementLevelConfigs configs;
    // The target's own type differs from the one in the copied criterion, so an overwrite would
    // show up in the check below.
    configs.levelData.elementType = ElementType::RESISTOR;
    ElementLevelData battery = voltageWindow(8, 9);
    battery.elementType = ElementType::BATTERY_9V;
    battery.elementId = "B1";
    configs.updateData(battery);
    EXPECT_EQ(configs.levelData.elementType, ElementType::RESISTOR);
    EXPECT_TRUE(configs.levelData.useVoltageCutoff);
    EXPECT_TRUE(configs.elementId.visible && configs.elementIdEquals("B1"));

    // A default criterion switches the voltage window off again, which shows that updateData
    // replaces the earlier criterion and does not merge with it. The label B1 survives.
    configs.updateData(ElementLevelData{});
    EXPECT_TRUE(configs.elementIdEquals("B1"));
    EXPECT_FALSE(configs.levelData.useVoltageCutoff);
    configs.updateElementId("");
    EXPECT_TRUE(configs.elementIdEquals("B1"));
    // Ids are compared with case, so b1 does not match the label B1.
    EXPECT_FALSE(configs.elementIdEquals("b1"));
}

}  // namespace
}  // namespace game
