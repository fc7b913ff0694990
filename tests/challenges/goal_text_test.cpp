// What the player is told about each goal, and the stars a pass earns.
#include "game/challenges/goal_text.h"

#include <gtest/gtest.h>

#include "game/challenges/level_stars.h"
#include "game/cores/core_factory.h"

namespace game {
namespace {

// Checks the wording of goals and the star count from fixed numbers, with no circuit solved. Each
// goal case builds a core, writes a voltage and a current into it and compares the line goalLine
// returns; the owner and nets here give just what building a core asks for. Each star case pairs a
// level's goal with a finished run.
struct Owner : CoreOwner {
    int elementId() const override { return 1; }
    bool isDualNode() const override { return true; }
    void setValueText(const std::string&) override {}
};
// Puts every terminal in one net, which does no harm because the readings are written in by hand.
struct Nets : NetIds {
    int nodeIdOf(NodeHandle) const override { return 0; }
};

// Leaves the checks off, so each goal below switches on just the one it is about.
ElementLevelData goal(const char* id) {
    ElementLevelData d;
    d.elementId = id;
    return d;
}

TEST(GoalText, SaysWhatWasMeasuredAndWhatTheGoalNeeds) {
    ElementLevelData current = goal("L1");
    current.useCurrentCutOff = true;
    current.minCurrent = 0.005f;
    current.maxCurrent = 0.02f;
    ElementLevelData voltage = goal("R2");
    voltage.useVoltageCutoff = true;
    voltage.minVoltage = 2.5f;
    voltage.maxVoltage = 3.5f;
    ElementLevelData lit = goal("L1");
    lit.checkForOnState = true;
    // The sign matters for an LED, where -9 V reads as backwards, but a resistor at -4.5 V is told
    // as 4.5 V. Small currents are told in milliamperes: 0.00326 A becomes 3.26 mA, while 2.81 A
    // stays as it is.
    const struct {
        const ElementLevelData& goal;
        ElementType type;
        double volts, amperes;
        SeenPart seen;
        bool passed;
        const char* text;
    } cases[] = {
        {current, ElementType::LED, 1.7, 0.00326, {}, false, "L1: 3.26 mA, needs 5\u201320 mA"},
        {current, ElementType::LED, 1.85, 0.0152, {true}, true, "L1: 15.2 mA (5\u201320 mA)"},
        {current, ElementType::LED, -9, -1e-11, {}, false, "L1 is connected backwards"},
        {current,
         ElementType::LED,
         9,
         2.81,
         {false, true},
         false,
         "L1 burnt out: 2.81 A is too much for it"},
        {voltage, ElementType::RESISTOR, -4.5, -0.02, {}, false, "R2: 4.5 V, needs 2.5\u20133.5 V"},
        {voltage, ElementType::RESISTOR, 2.79, 0.0028, {}, true, "R2: 2.79 V (2.5\u20133.5 V)"},
        {lit, ElementType::LED, 1.8, 0.0086, {true}, true, "L1: lit, 8.6 mA"},
        {lit, ElementType::LED, -3.7, -1e-12, {}, false, "L1 is connected backwards"},
        {lit, ElementType::LED, 0, 0, {}, false, "L1 is dark: no current reaches it"},
        {lit, ElementType::LED, 1.66, 0.00073, {}, false, "L1 is dark: 0.73 mA is too little"},
    };
    Owner owner;
    Nets nets;
    const std::vector<NodeHandle> terminals = {NodeHandle{1, 1}, NodeHandle{2, 1}};
    for (const auto& c : cases) {
        const auto core = makeCoreElement(c.type, terminals, owner, nets);
        core->voltage = c.volts;
        core->current = c.amperes;
        EXPECT_EQ(goalLine(c.goal, *core, c.seen, c.passed).text, c.text);
    }
}

TEST(LevelStars, OneForSolvingOneForTheFirstStartOneForTheGoal) {
    Level power;
    power.starPower = 0.07f;
    Level parts;
    parts.starParts = 5;
    const Level none;
    // A run is its starts, parts in use and battery watts. With a 0.07 W goal, {2, 3, 0.065} earns
    // solving and goal but not first start: two stars. A level without a goal gives that star
    // freely, even at 99 W.
    const struct {
        const Level& level;
        LevelRun run;
        int stars;
    } cases[] = {
        {power, {1, 3, 0.065}, 3}, {power, {1, 3, 0.07f}, 3},  // the goal itself is met
        {power, {1, 3, 0.18}, 2},  {power, {2, 3, 0.065}, 2}, {power, {3, 3, 0.18}, 1},
        {parts, {1, 5, 2.0}, 3},   {parts, {1, 6, 0.1}, 2},   {none, {1, 9, 99.0}, 3},
        {none, {2, 9, 99.0}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starsFor(c.level, c.run).stars, c.stars)
            << c.run.starts << " starts, " << c.run.partsInUse << " parts, " << c.run.batteryPower
            << " W";
    }
    EXPECT_EQ(starGoalText(power), "70 mW or less");
    EXPECT_EQ(starGoalText(parts), "5 parts or fewer");
    EXPECT_EQ(starGoalText(none), "");
}

}  // namespace
}  // namespace game
