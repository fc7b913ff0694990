/*
 * Checks the cores built by makeCoreElement without a board or a solver. The fixture passes in a
 * fake owner and fake net ids, and a test that needs a solved point writes voltage and current
 * straight into the core. The assertions then read back the entity built for the circuit, the
 * conduction rule, the power or the label sent to the owner.
 */
#include <gtest/gtest.h>

#include "game/cores/core_factory.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"

namespace game {
namespace {

// Answers the core's questions with preset values and keeps just the last label it was sent.
struct FakeOwner : CoreOwner {
    int id = 100;
    bool dual = true;
    std::string valueText;
    int elementId() const override { return id; }
    bool isDualNode() const override { return dual; }
    void setValueText(const std::string& text) override { valueText = text; }
};

// Node handles whose index is their net id, so a test reads like the board it stands for.
struct FakeNets : NetIds {
    // A null handle gives 0 here, the same number that names ground in an entity, which the
    // vanished-terminal check relies on.
    int nodeIdOf(NodeHandle node) const override { return node ? static_cast<int>(node.index) : 0; }
};

NodeHandle net(std::uint32_t id) {
    return NodeHandle{id, 1};
}

// The owner and the nets belong to the fixture, so they outlive the cores a test holds in local
// variables.
struct Cores : ::testing::Test {
    FakeOwner owner;
    FakeNets nets;
    std::unique_ptr<CoreElement> make(ElementType type, std::vector<NodeHandle> terminals) {
        return makeCoreElement(type, terminals, owner, nets);
    }
};

struct RecordingBurn : BurnBehaviour {
    int burns = 0;
    std::vector<bool> damage;
    void triggerDefaultBurnAnimation() override { ++burns; }
    void activateDamagedSprite(bool shown) override { damage.push_back(shown); }
};

// Stands in for a solved point: the values a solve gives the core.
void solveAs(CoreElement& core, double volts, double amps) {
    core.voltage = volts;
    core.current = amps;
}

TEST_F(Cores, TemplatesGiveEachKindItsCoreAndValues) {
    struct Case {
        ElementType type;
        CoreElementType core;
        // Volts for a battery, ohms for the other kinds in the table.
        double value;
    };
    const Case cases[] = {
        {ElementType::BATTERY_AA, CoreElementType::VOLTAGE_SOURCE, 1.5},
        {ElementType::BATTERY_9V, CoreElementType::VOLTAGE_SOURCE, 9},
        {ElementType::BATTERY_18650, CoreElementType::VOLTAGE_SOURCE, 3.7},
        {ElementType::BATTERY_12V, CoreElementType::VOLTAGE_SOURCE, 12},
        {ElementType::RESISTOR, CoreElementType::RESISTOR, 220},
        {ElementType::POTENTIOMETER, CoreElementType::RESISTOR, 10000},
        {ElementType::FAN_9V, CoreElementType::RESISTOR, 30},
        {ElementType::SLIDE_SWITCH, CoreElementType::RESISTOR, 0},
        {ElementType::LED, CoreElementType::DIODE, 0},
        {ElementType::DIODE_NORMAL, CoreElementType::DIODE, 0},
    };
    for (const Case& c : cases) {
        // Three terminals are passed whatever the kind, so the same call also serves the switch,
        // which uses the third.
        auto core = make(c.type, {net(1), net(2), net(3)});
        ASSERT_TRUE(core) << elementTypeName(c.type);
        EXPECT_EQ(core->getCoreElementType(), c.core) << elementTypeName(c.type);
        if (auto* battery = dynamic_cast<DCVoltageSourceCore*>(core.get())) {
            EXPECT_DOUBLE_EQ(battery->nominalVoltage, c.value);
        } else {
            EXPECT_FLOAT_EQ(static_cast<float>(core->getResistance(0, 0)), c.value);
        }
    }
    auto resistor = make(ElementType::RESISTOR, {});
    EXPECT_TRUE(dynamic_cast<ResistorCore&>(*resistor).isAResistor);
    auto fan = make(ElementType::FAN_9V, {});
    EXPECT_TRUE(dynamic_cast<ResistorCore&>(*fan).isFan);
    auto led = make(ElementType::LED, {net(1), net(2)});
    EXPECT_EQ(dynamic_cast<DiodeCore&>(*led).modelName(), "redLed");
    auto diode = make(ElementType::DIODE_NORMAL, {net(1), net(2)});
    EXPECT_EQ(dynamic_cast<DiodeCore&>(*diode).modelName(), "1n4004");
}

TEST_F(Cores, EntitiesAreNamedByElementIdAndNetWithGroundAsZero) {
    owner.id = 12;
    auto resistor = make(ElementType::RESISTOR, {net(7), net(3)});
    // The argument is the net to treat as ground: with 3, net(3) is written as "0" while net(7)
    // keeps its number.
    const auto entity = std::get<ResistorEntity>(resistor->buildCircuitElement(3));
    EXPECT_EQ(entity.name, "12");
    EXPECT_EQ(entity.nodeA, "7");
    EXPECT_EQ(entity.nodeB, "0");
    EXPECT_DOUBLE_EQ(entity.ohms, 220);

    // A second battery off the ground net joins two real nodes.
    const auto source = std::get<VoltageSourceEntity>(
        make(ElementType::BATTERY_9V, {net(5), net(6)})->buildCircuitElement(3));
    EXPECT_EQ(source.positiveNode, "5");
    EXPECT_EQ(source.negativeNode, "6");
    EXPECT_DOUBLE_EQ(source.volts, 9);

    // A vanished terminal must not become ground.
    const auto open = std::get<DiodeEntity>(
        make(ElementType::DIODE_NORMAL, {net(5), NodeHandle{}})->buildCircuitElement(3));
    // The null handle has net id 0; written out as it is, that would read as ground and close a
    // circuit that is open.
    EXPECT_NE(open.cathode, "0");
    EXPECT_EQ(open.model, "1n4004");
}

TEST_F(Cores, SwitchJoinsBaseToRightContact) {
    auto core = make(ElementType::SLIDE_SWITCH, {net(4), net(5), net(6)});
    const auto entity = std::get<ResistorEntity>(core->buildCircuitElement(1));
    EXPECT_EQ(entity.nodeA, "4");
    // The middle terminal, net 5, is left out. Ground is net 1 here, so none of the three is
    // renamed to "0".
    EXPECT_EQ(entity.nodeB, "6");
}

TEST_F(Cores, ConductionFollowsEachKindsRule) {
    struct Case {
        ElementType type;
        double volts, amps;
        bool active;
    };
    // The resistor conducts even at a tiny negative voltage, but not at zero. The fan needs a
    // voltage, even with 0.3 A given. The diode conducts at 0.7 V and 0.5 A, but not at 0.69 V,
    // nor at 1.2 A, nor with no current. The battery conducts even at zero.
    const Case cases[] = {
        {ElementType::RESISTOR, 0, 0, false},
        {ElementType::RESISTOR, -1e-12, -1e-14, true},
        {ElementType::FAN_9V, 0, 0.3, false},
        {ElementType::FAN_9V, 9, 0.3, true},
        {ElementType::DIODE_NORMAL, 0.69, 0.01, false},
        {ElementType::DIODE_NORMAL, 0.7, 0.5, true},
        {ElementType::DIODE_NORMAL, 0.9, 1.2, false},
        {ElementType::DIODE_NORMAL, 0.8, 0, false},
        {ElementType::BATTERY_9V, 0, 0, true},
    };
    for (const Case& c : cases) {
        auto core = make(c.type, {net(1), net(2)});
        solveAs(*core, c.volts, c.amps);
        EXPECT_EQ(core->pathActive(0, 0), c.active)
            << elementTypeName(c.type) << " " << c.volts << " V " << c.amps << " A";
        EXPECT_DOUBLE_EQ(core->getVAndI().voltage, c.volts);
        EXPECT_DOUBLE_EQ(core->getVAndI().current, c.amps);
    }
}

TEST_F(Cores, PowerIsResistiveOnly) {
    auto resistor = make(ElementType::RESISTOR, {net(1), net(2)});
    resistor->setResistance(0, 0, 100);
    solveAs(*resistor, 5, 0.05);
    EXPECT_DOUBLE_EQ(resistor->getPower(0, 0), 0.25);
    for (ElementType type :
         {ElementType::BATTERY_9V, ElementType::LED, ElementType::DIODE_NORMAL}) {
        auto core = make(type, {net(1), net(2)});
        solveAs(*core, 5, 0.05);
        EXPECT_EQ(core->getPower(0, 0), 0) << elementTypeName(type);
    }
}

TEST_F(Cores, PlainDiodeResetHidesItsDamage) {
    auto core = make(ElementType::DIODE_NORMAL, {net(1), net(2)});
    RecordingBurn burn;
    dynamic_cast<DiodeCore&>(*core).simulationCommons = &burn;
    core->resetAnimations();
    // A reset hides the damage with a single call and must not play the burn animation.
    EXPECT_EQ(burn.burns, 0);
    EXPECT_EQ(burn.damage, std::vector<bool>{false});
}

TEST_F(Cores, ResistanceSettingLabelsOnlyTheResistor) {
    auto resistor = make(ElementType::RESISTOR, {net(1), net(2)});
    resistor->start();
    EXPECT_EQ(owner.valueText, "220");
    // Labels are shortened in thousands: 4700 becomes "4.7k", while 220 above stays as it is.
    resistor->setResistance(-1, -1, 4700);
    EXPECT_EQ(owner.valueText, "4.7k");
    // Emptied so that a label written by the fan or the potentiometer would show in the last
    // check.
    owner.valueText.clear();
    for (ElementType type : {ElementType::FAN_9V, ElementType::POTENTIOMETER}) {
        auto core = make(type, {net(1), net(2)});
        core->setResistance(-1, -1, 55);
        EXPECT_DOUBLE_EQ(core->getResistance(0, 0), 55);
    }
    EXPECT_EQ(owner.valueText, "");
}

TEST_F(Cores, ClearedValuesDoNotOutliveTheirCircuit) {
    auto core = make(ElementType::RESISTOR, {net(1), net(2)});
    solveAs(*core, 4, 0.02);
    core->clearSolvedValues();
    EXPECT_EQ(core->getVAndI().voltage, 0);
    // The old 4 V would still count as conducting, so the voltage has to go back to zero along
    // with the current.
    EXPECT_FALSE(core->pathActive(0, 0));
    EXPECT_EQ(core->getVAndI().current, 0);
}

}  // namespace
}  // namespace game
