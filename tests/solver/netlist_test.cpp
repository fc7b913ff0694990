/*
 * Builds small circuits and sweeps, passes them to netlist::build and compares the returned deck
 * with the exact text ngspice would read. The checks look at the card lines, the sweep command,
 * the vector names each export is read back by, and an error that is empty on success. No
 * simulator runs here, so a change in the writing shows as a differing string. The later tests
 * cover refusals and which fault is reported.
 */
#include "game/solver/netlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// The title comes first, then one card per entity in the order of adding, then the options and
// .end. A name gets the letter of its kind in front, so source 106 becomes v106.
TEST(Netlist, WritesOneLinePerEntityAndFindsEachReadOut) {
    SolverCircuit circuit;
    circuit.add(DiodeModel{"redLed", {}}.set("n", 1.5).set("is", 5e-20));
    circuit.add(VoltageSourceEntity{"106", "5", "0", 9});
    // A resistance of 0 is written as 0.001, so the card still holds a positive value.
    circuit.add(ResistorEntity{"103", "5", "1", 0});
    // The reference and the model's own name are both lowered to redled, so they still match.
    circuit.add(DiodeEntity{"104", "1", "0", "redLed"});
    DCSweep sweep("106", "106", 9, 9, 1);
    sweep.addExport("106", "i");
    sweep.addExport("103", "v");
    sweep.addExport("104", "i");
    sweep.addExport("104", "v");

    const auto deck = netlist::build(circuit, sweep);
    ASSERT_EQ(deck.error, "");
    const std::vector<std::string> expected = {"* voltwork circuit",
                                               ".model redled D(n=1.5 is=5e-20)",
                                               "v106 5 0 dc 9",
                                               "r103 5 1 0.001",
                                               "d104 1 0 redled",
                                               ".options savecurrents reltol=1e-6",
                                               ".end"};
    EXPECT_EQ(deck.lines, expected);
    EXPECT_EQ(deck.sweepCommand, "dc v106 9 9 1");
    ASSERT_EQ(deck.exports.size(), 4u);
    // A source's current is its branch vector. A voltage is the difference of two nodes: resistor
    // 103 lies between 5 and 1, so it reads v(5) minus v(1).
    EXPECT_EQ(deck.exports[0].plus, "v106#branch");
    EXPECT_EQ(deck.exports[1].plus, "v(5)");
    EXPECT_EQ(deck.exports[1].minus, "v(1)");
    // A device current such as this one is kept by ngspice because the options line asks for
    // savecurrents.
    EXPECT_EQ(deck.exports[2].plus, "@d104[id]");
    EXPECT_EQ(deck.exports[3].minus, "");  // ground
}

// A model's line is written again for every circuit that holds it: one whose name stays but whose
// values change (down to 0 against -0) must not get the line written for the first.
TEST(Netlist, AModelWithTheSameNameButOtherValuesGetsItsOwnLine) {
    const auto modelLine = [](const DiodeModel& model) {
        SolverCircuit circuit;
        circuit.add(model);
        circuit.add(VoltageSourceEntity{"1", "1", "0", 9});
        circuit.add(ResistorEntity{"2", "1", "0", 1});
        DCSweep sweep("1", "1", 9, 9, 1);
        const auto deck = netlist::build(circuit, sweep);
        EXPECT_EQ(deck.error, "");
        return deck.lines.at(1);
    };
    const DiodeModel first = DiodeModel{"led", {}}.set("n", 1.5).set("rs", 0.0);
    EXPECT_EQ(modelLine(first), ".model led D(n=1.5 rs=0)");
    EXPECT_EQ(modelLine(first), ".model led D(n=1.5 rs=0)");
    // 0.0 == -0.0 is true in C++, so comparing the values with == would find no change here.
    EXPECT_EQ(modelLine(DiodeModel{"led", {}}.set("n", 1.5).set("rs", -0.0)),
              ".model led D(n=1.5 rs=-0)");
    EXPECT_EQ(modelLine(DiodeModel{"led", {}}.set("n", 2).set("rs", 0.0)),
              ".model led D(n=2 rs=0)");
    // LED and led are written alike, so only the extra parameter sets this model apart from the
    // first.
    EXPECT_EQ(modelLine(DiodeModel{"LED", {}}.set("n", 1.5).set("rs", 0.0).set("is", 1e-14)),
              ".model led D(n=1.5 rs=0 is=1e-14)");
}

// ngspice takes "gnd" for ground, "ac" in a source for its AC value and crashed on a node named
// "temper": nodes other than numbers are written behind a prefix, and read back by it.
TEST(Netlist, NodesThatAreNotNumbersCannotBeTakenForKeywords) {
    SolverCircuit circuit;
    // AC here and ac below both become n_ac, which keeps source and resistor joined. gnd becomes
    // the ordinary node n_gnd, while the number 0 stays ground.
    circuit.add(VoltageSourceEntity{"1", "AC", "gnd", 9});
    circuit.add(ResistorEntity{"2", "ac", "temper", 1});
    circuit.add(ResistorEntity{"3", "temper", "0", 1});
    DCSweep sweep("1", "1", 9, 9, 1);
    sweep.addExport("2", "v");

    const auto deck = netlist::build(circuit, sweep);
    ASSERT_EQ(deck.error, "");
    EXPECT_EQ(deck.lines[1], "v1 n_ac n_gnd dc 9");
    EXPECT_EQ(deck.lines[2], "r2 n_ac n_temper 1");
    EXPECT_EQ(deck.lines[3], "r3 n_temper 0 1");
    EXPECT_EQ(deck.exports[0].plus, "v(n_ac)");
    EXPECT_EQ(deck.exports[0].minus, "v(n_temper)");
}

// A netlist that would not hold the circuit meant is refused: a name that could end its card or
// start another, a broken reference, or what ngspice would load without an error into another
// circuit than the one meant, or crash on.
TEST(Netlist, RefusesWhatWouldCorruptTheDeckOrChangeTheCircuit) {
    // Both limits default to 9, so the circuit cases change only the circuit; the last three keep
    // the base circuit and change only the limits.
    struct Case {
        const char* why;
        SolverCircuit circuit;
        double sweepFrom = 9;
        double sweepTo = 9;
    };
    auto base = [] {
        SolverCircuit c;
        c.add(VoltageSourceEntity{"1", "1", "0", 9});
        return c;
    };
    std::vector<Case> cases;
    cases.push_back({"comment in a node", base()});
    cases.back().circuit.add(ResistorEntity{"2", "1;x", "0", 1});
    cases.push_back({"duplicate name", base()});
    // These would be written v1 and r1, yet a name must be unique across kinds too.
    cases.back().circuit.add(ResistorEntity{"1", "1", "0", 1});
    cases.push_back({"a name repeated in other case", base()});
    cases.back().circuit.add(ResistorEntity{"x", "1", "0", 1});
    cases.back().circuit.add(ResistorEntity{"X", "1", "0", 1});
    cases.push_back({"a model named twice", base()});
    cases.back().circuit.add(DiodeModel{"M", {}}.set("n", 1));
    cases.back().circuit.add(DiodeModel{"m", {}}.set("n", 2));
    cases.push_back({"empty name", base()});
    cases.back().circuit.add(ResistorEntity{"", "1", "0", 1});
    cases.push_back({"infinite resistance", base()});
    cases.back().circuit.add(
        ResistorEntity{"2", "1", "0", std::numeric_limits<double>::infinity()});
    cases.push_back({"unknown model", base()});
    cases.back().circuit.add(DiodeEntity{"2", "1", "0", "none"});
    cases.push_back({"parameter with a space", base()});
    cases.back().circuit.add(DiodeModel{"m", {}}.set("n is", 1));
    cases.push_back({"a node whose vector ngspice hides", base()});
    cases.back().circuit.add(ResistorEntity{"2", "1", "probe_int_e", 1});
    cases.push_back({"a diode parameter ngspice ignores", base()});
    cases.back().circuit.add(DiodeModel{"m", {}}.set("n", 1).set("nn", 2));
    cases.push_back({"a voltage ngspice reads as 0", base()});
    cases.back().circuit.add(VoltageSourceEntity{"2", "1", "0", 5e-324});
    cases.push_back({"a diode parameter ngspice reads a per cent off", base()});
    cases.back().circuit.add(DiodeModel{"m", {}}.set("is", 2.908808399588197e-307));
    cases.push_back({"a resistance ngspice crashes on", base()});
    cases.back().circuit.add(ResistorEntity{"2", "1", "0", 1.3e190});
    // Doubles near 1e16 are 2 apart, so 1e16 + 1 rounds back to 1e16.
    cases.push_back({"a sweep whose step no longer moves it", base(), 1e16, 1e16});
    cases.push_back({"a sweep that goes the wrong way", base(), 9, 0});
    // Steps of 1 from 0 to 1e6 make 1,000,001 points.
    cases.push_back({"a sweep of too many points", base(), 0, 1e6});
    for (const Case& c : cases) {
        DCSweep sweep("1", "1", c.sweepFrom, c.sweepTo, 1);
        EXPECT_NE(netlist::build(c.circuit, sweep).error, "") << c.why;
    }
}

// Of several faults the first in the circuit's order is the one told.
TEST(Netlist, TellsTheFirstFaultInTheCircuitsOrder) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"1", "1", "0", 9});
    circuit.add(ResistorEntity{"2", "1", "a;b", 1});
    circuit.add(ResistorEntity{"1", "1", "0", 1});
    DCSweep sweep("1", "1", 9, 9, 1);
    EXPECT_EQ(netlist::build(circuit, sweep).error, "entity 2 has a bad node name \"a;b\"");
    SolverCircuit repeated;
    repeated.add(VoltageSourceEntity{"1", "1", "0", 9});
    repeated.add(ResistorEntity{"R3", "1", "0", 1});
    repeated.add(ResistorEntity{"r3", "1", "0", 1});
    // Here the repeated name comes before the bad node, the reverse of the circuit above. Together
    // the two rule out a check of all names before all nodes, or the other way round. The message
    // gives the later spelling, r3.
    repeated.add(ResistorEntity{"4", "1", "a;b", 1});
    EXPECT_EQ(netlist::build(repeated, sweep).error, "entity r3 appears twice");
}

}  // namespace
}  // namespace game
