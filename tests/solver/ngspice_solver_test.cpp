/*
 * Builds small circuits, solves each at one source voltage and compares the voltages and currents
 * read back with values worked out by hand. Most tests go through solvePoint, whose sweep starts
 * and ends at the same voltage, so a successful run reports once and the readings are taken inside
 * that report. An entity carries its name first and then its two nodes, with "0" as ground. The
 * later tests cover refused circuits, a run started inside another run, and recovery after the
 * library has exited.
 */
#include "game/solver/ngspice_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/solver/ngspice_library.h"
#include "solved_point.h"

namespace game {
namespace {

using testing::solvePoint;

// At 20 mA the junction drops about 1.73 × 0.0259 × ln(0.02 / 5e-20) ≈ 1.81 V and rs adds 0.07 V,
// which is why the LED test below accepts 1.7 to 2.2 V.
DiodeModel redLed() {
    return DiodeModel{"redLed", {}}
        .set("n", 1.7284355044352573)
        .set("rs", 3.5517619871673967)
        .set("is", 5e-20);
}

// In reverse the current is set by "is", about 1.9e-8 A, well inside the 1e-6 A the reverse check
// allows. The capacitance values play no part in a DC solution.
DiodeModel plainDiode() {
    return DiodeModel{"1n4004", {}}
        .set("n", 2)
        .set("rs", 0)
        .set("is", 1.88e-8)
        .set("ibv", 5e-6)
        .set("cjo", 30)
        .set("M", 0.333);
}

// 9 V over 100 + 200 = 300 Ω drives 0.03 A, which drops 3 V and 6 V. Voltage is the first node
// minus the second, and current counts as positive when it enters at the first node.
TEST(NgspiceSolver, OneLoopFollowsOhmsLawWithTheAgreedSigns) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"106", "5", "0", 9});
    circuit.add(ResistorEntity{"103", "5", "1", 100});
    circuit.add(ResistorEntity{"104", "1", "0", 200});
    NgspiceSolver solver;
    const auto point = solvePoint(solver, circuit, "106", 9, {"106", "103", "104"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    EXPECT_EQ(point.reports, 1);
    EXPECT_NEAR(point.byEntity.at("106").v, 9, 1e-9);
    EXPECT_NEAR(point.byEntity.at("106").i, -0.03, 1e-9);  // a driving battery reads negative
    EXPECT_NEAR(point.byEntity.at("103").v, 3, 1e-9);
    EXPECT_NEAR(point.byEntity.at("103").i, 0.03, 1e-9);
    EXPECT_NEAR(point.byEntity.at("104").v, 6, 1e-9);
    EXPECT_NEAR(point.byEntity.at("104").i, 0.03, 1e-9);
}

TEST(NgspiceSolver, SecondBatteryInSeriesAndParallelBranches) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    // Its negative end sits on node 1, so node 2 stands at 9 + 3 = 12 V.
    circuit.add(VoltageSourceEntity{"101", "2", "1", 3});
    circuit.add(ResistorEntity{"102", "2", "3", 50});
    circuit.add(ResistorEntity{"103", "3", "0", 100});
    circuit.add(ResistorEntity{"104", "3", "0", 100});
    NgspiceSolver solver;
    const auto point = solvePoint(solver, circuit, "100", 9, {"100", "101", "102", "103"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    // 12 V over 50 + 100 || 100 = 100 Ω.
    EXPECT_NEAR(point.byEntity.at("102").i, 0.12, 1e-9);
    // The 0.12 A splits evenly between two equal branches, and 0.06 A through 100 Ω drops 6 V.
    EXPECT_NEAR(point.byEntity.at("103").i, 0.06, 1e-9);
    EXPECT_NEAR(point.byEntity.at("103").v, 6, 1e-9);
    EXPECT_NEAR(point.byEntity.at("101").i, -0.12, 1e-9);
    EXPECT_NEAR(point.byEntity.at("100").i, -0.12, 1e-9);
}

TEST(NgspiceSolver, ClosedSwitchOfZeroOhmsConducts) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "2", 0});
    circuit.add(ResistorEntity{"102", "2", "0", 100});
    // The switch's other contact leads to a branch that ends on a node of its own.
    circuit.add(ResistorEntity{"103", "4", "0", 100});
    NgspiceSolver solver;
    const auto point = solvePoint(solver, circuit, "100", 9, {"101", "102", "103"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    // The looser tolerance leaves room for a tiny resistance in place of an exact zero: 1e-6 A of
    // 0.09 A corresponds to about 1 mΩ in series with the 100 Ω.
    EXPECT_NEAR(point.byEntity.at("101").i, 0.09, 1e-6);
    EXPECT_NEAR(point.byEntity.at("102").v, 9, 1e-3);
    // Nothing else touches node 4, so no current can flow. The comparison is exact, so even a tiny
    // numerical residue would fail it.
    EXPECT_EQ(point.byEntity.at("103").i, 0.0);
}

TEST(NgspiceSolver, DiodesConductForwardAndLeakInReverse) {
    SolverCircuit circuit;
    circuit.add(redLed());
    circuit.add(plainDiode());
    circuit.add(VoltageSourceEntity{"100", "1", "0", 5});
    circuit.add(ResistorEntity{"101", "1", "2", 150});
    circuit.add(DiodeEntity{"102", "2", "0", "redLed"});
    circuit.add(ResistorEntity{"103", "1", "3", 100});
    // The anode is on ground and the cathode is pulled towards 5 V, so the diode blocks and its
    // voltage reads 0 − 5 = −5.
    circuit.add(DiodeEntity{"104", "0", "3", "1n4004"});
    NgspiceSolver solver;
    const auto point = solvePoint(solver, circuit, "100", 5, {"101", "102", "104"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    const auto led = point.byEntity.at("102");
    EXPECT_GT(led.v, 1.7);
    EXPECT_LT(led.v, 2.2);
    // The LED and its resistor are in series, so both must carry the same current, and the
    // resistor's share of the 5 V must agree with it.
    EXPECT_NEAR(led.i, point.byEntity.at("101").i, 1e-6);
    EXPECT_NEAR(led.i, (5 - led.v) / 150, 1e-6);
    const auto reverse = point.byEntity.at("104");
    EXPECT_NEAR(reverse.v, -5, 1e-3);
    EXPECT_LT(reverse.i, 0);
    EXPECT_GT(reverse.i, -1e-6);
}

// Nodes 5 and 6 have no path to ground, which leaves their potential undetermined in plain nodal
// equations. The run must still succeed, with exactly zero current because that piece holds no
// source.
TEST(NgspiceSolver, FloatingPieceSolvesAtRest) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "0", 100});
    circuit.add(ResistorEntity{"102", "5", "6", 100});
    circuit.add(ResistorEntity{"103", "6", "5", 50});
    NgspiceSolver solver;
    const auto point = solvePoint(solver, circuit, "100", 9, {"101", "102"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    EXPECT_NEAR(point.byEntity.at("101").i, 0.09, 1e-9);
    EXPECT_EQ(point.byEntity.at("102").i, 0.0);
}

// After each refused circuit the next one must solve, with its own values rather than stale ones.
TEST(NgspiceSolver, FailuresAreReportedAndTheNextRunWorks) {
    // Two ideal sources would hold node 1 at 9 V and 5 V at once, so no solution exists.
    SolverCircuit parallelBatteries;
    parallelBatteries.add(VoltageSourceEntity{"100", "1", "0", 9});
    parallelBatteries.add(VoltageSourceEntity{"101", "1", "0", 5});
    parallelBatteries.add(ResistorEntity{"102", "1", "0", 100});
    // The diode names a model that was never added to the circuit.
    SolverCircuit unknownModel;
    unknownModel.add(VoltageSourceEntity{"100", "1", "0", 9});
    unknownModel.add(DiodeEntity{"101", "1", "0", "noSuchModel"});
    // In a netlist read line by line, a line break inside a name would begin a new line, and a
    // leading dot marks a directive there. Such a name has to fail the run.
    SolverCircuit sneakyName;
    sneakyName.add(VoltageSourceEntity{"100", "1", "0", 9});
    sneakyName.add(ResistorEntity{"101\n.include /etc/passwd", "1", "0", 100});
    SolverCircuit negative;
    negative.add(VoltageSourceEntity{"100", "1", "0", 9});
    negative.add(ResistorEntity{"101", "1", "0", -5});
    SolverCircuit notFinite;
    notFinite.add(VoltageSourceEntity{"100", "1", "0", std::nan("")});
    notFinite.add(ResistorEntity{"101", "1", "0", 100});

    // Name "102" also occurs in the first refused circuit with other values, so a leftover result
    // would not match 6 V / 200 Ω = 0.03 A.
    SolverCircuit good;
    good.add(VoltageSourceEntity{"100", "1", "0", 6});
    good.add(ResistorEntity{"102", "1", "0", 200});

    // One solver serves the whole loop, so anything a failed run leaves behind would show in the
    // next good run.
    NgspiceSolver solver;
    for (const SolverCircuit* bad :
         {&parallelBatteries, &unknownModel, &sneakyName, &negative, &notFinite}) {
        // No readings are requested, so the failure has to come from the circuit itself.
        const auto failed = solvePoint(solver, *bad, "100", 9, {});
        EXPECT_FALSE(failed.status.ok);
        EXPECT_FALSE(failed.status.error.empty());
        EXPECT_EQ(failed.reports, 0);
        const auto point = solvePoint(solver, good, "100", 6, {"102"});
        ASSERT_TRUE(point.status.ok) << point.status.error;
        EXPECT_NEAR(point.byEntity.at("102").i, 0.03, 1e-9);
    }
    // "102" exists but is a resistor, so it cannot be swept as a voltage source.
    const auto wrongSource = solvePoint(solver, good, "102", 6, {});
    EXPECT_FALSE(wrongSource.status.ok);
    // Asking for a reading of an entity the circuit does not contain fails the whole run.
    const auto unknownEntity = solvePoint(solver, good, "100", 6, {"999"});
    EXPECT_FALSE(unknownEntity.status.ok);
}

TEST(NgspiceSolver, AReportHandlerCannotStartAnotherRun) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "0", 100});
    NgspiceSolver solver;
    DCSweep sweep("100", "100", 9, 9, 1);
    SolveStatus inner;
    // The handler fires while the outer run is still in progress. The inner run must come back
    // with a failed status, and the outer one must still finish successfully.
    const engine::Subscription nested = sweep.exportedPoint.subscribe([&](double) {
        DCSweep again("100", "100", 9, 9, 1);
        inner = solver.run(circuit, again);
    });
    EXPECT_TRUE(solver.run(circuit, sweep).ok);
    EXPECT_FALSE(inner.ok);
}

// ngspice is unusable after it exits; the next run must open it afresh.
TEST(NgspiceSolver, RecoversAfterTheLibraryExits) {
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "0", 100});
    NgspiceSolver solver;
    // A first successful run makes sure the library is open before it is told to quit.
    ASSERT_TRUE(solvePoint(solver, circuit, "100", 9, {"101"}).status.ok);

    NgspiceLibrary& library = NgspiceLibrary::process();
    library.command("quit");
    ASSERT_TRUE(library.exited());

    const auto point = solvePoint(solver, circuit, "100", 9, {"101"});
    ASSERT_TRUE(point.status.ok) << point.status.error;
    EXPECT_NEAR(point.byEntity.at("101").i, 0.09, 1e-9);
    // The same reference is read again, so this shows the existing library object was reopened in
    // place.
    EXPECT_FALSE(library.exited());
}

}  // namespace
}  // namespace game
