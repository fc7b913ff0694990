/*
 * Starts the simulation on small boards wired by coordinates and checks what comes of it: solved
 * circuits with their routes and shares, values on the parts, messages, highlights, electrons and
 * what the parts show. Solved values and messages are there as soon as simulateStart returns,
 * while electrons and the completion signal need about one second of scene time. A part placed
 * lying at (x, y) has its terminals at x - 1 and x + 1, and wires must end exactly there to
 * connect. Tests that run a table of cases build a separate board for each case and call its SetUp
 * and TearDown themselves.
 */
#include "game/simulation/simulation_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulation_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::int32_t>;

// Adds the simple loop that many tests start from. The two handles are set by buildOneLoop or by
// the test itself, so they mean nothing before that.
struct SimulationHandlerTest : testing::SimulationFixture {
    // A battery at (10, 10), + at (11, 10), - at (9, 10), and a resistor at (10, 14) wired
    // across it: + to the resistor's right terminal, its left terminal back to -.
    ElementHandle battery, resistor;
    // The two wires run up columns 11 and 9 and cross row 12 with nothing else on it, so a test
    // can cut the loop at (11, 12) or (9, 12) and insert another part there.
    void buildOneLoop(ElementType batteryType = ElementType::BATTERY_9V) {
        battery = place(batteryType, 10, 10);
        resistor = place(ElementType::RESISTOR, 10, 14);
        wire(11, 10, 11, 14);
        wire(9, 14, 9, 10);
    }
};

TEST_F(SimulationHandlerTest, OneLoopSolvesReactsAndStartsElectrons) {
    buildOneLoop();
    handler.simulateStart();
    ASSERT_EQ(handler.circuits().size(), 1u);
    const SolvedCircuit& circuit = handler.circuits().front();
    ASSERT_EQ(circuit.paths.size(), 1u);
    EXPECT_EQ(circuit.paths[0].elementPath, (Ids{id(resistor)}));
    EXPECT_DOUBLE_EQ(circuit.paths[0].relativePower, 1.0);
    // The current enters the resistor at its right terminal: it reads negative.
    EXPECT_NEAR(core(resistor).current, -9.0 / 220.0, 1e-9);
    EXPECT_NEAR(core(resistor).voltage, -9.0, 1e-6);

    // The electrons and the completion come between 0.9 and 1.1 seconds after the start.
    bench.scene.advanceSeconds(0.9);
    EXPECT_TRUE(electrons.activeElectrons().empty());
    EXPECT_EQ(completions, 0);
    bench.scene.advanceSeconds(0.2);
    // Two wires of 4 and the resistor's 2 make the 10 units; one electron per 0.5 gives 20.
    EXPECT_EQ(electrons.activeElectrons().size(), 20u);  // a 10-unit loop at 0.5
    EXPECT_EQ(completions, 1);

    clickAt(at(10, 14));
    EXPECT_EQ(handler.prevSelectedElement(), resistor);
    EXPECT_TRUE(element(resistor).selectEdgesVisible);
    EXPECT_EQ(readout.vText, "Voltage: 9.00 V");
    // The solved current is -9 / 220 = -0.04091 A; the readout drops the sign and picks the unit.
    EXPECT_EQ(readout.iText, "Current: 40.91 mA");

    clickAt(at(10, 10));  // the battery: what it gives, without a sign
    EXPECT_EQ(handler.prevSelectedElement(), battery);
    EXPECT_FALSE(element(resistor).selectEdgesVisible);
    EXPECT_EQ(readout.vText, "Voltage: 9.00 V");
    EXPECT_EQ(readout.iText, "Current: 40.91 mA");

    // Stopping takes effect at once: no scene time passes before the checks that follow.
    handler.simulateStop();
    EXPECT_FALSE(readout.visible);
    EXPECT_FALSE(element(resistor).selectEdgesVisible);
    EXPECT_TRUE(electrons.activeElectrons().empty());
}

TEST_F(SimulationHandlerTest, EachBranchsElectronsMoveInProportionToItsCurrent) {
    buildOneLoop();
    const ElementHandle second = place(ElementType::RESISTOR, 10, 18);
    wire(11, 14, 11, 18);
    wire(9, 18, 9, 14);
    // Three times the other resistor's 220 ohm, so it carries a third of the current: 13.6 mA
    // against 40.9 mA, shares of 0.25 and 0.75.
    core(second).setResistance(0, 0, 660);
    handler.simulateStart();
    // A copy of the routes, since the handler is stopped and started again below; it is then
    // filled anew.
    auto loops = handler.circuits().front().paths;
    ASSERT_EQ(loops.size(), 2u);
    for (const Path& p : loops) {
        EXPECT_NEAR(p.relativePower, p.elementPath == Ids{id(resistor)} ? 0.75 : 0.25, 1e-9);
    }
    EXPECT_NEAR(std::abs(core(second).current), 9.0 / 660.0, 1e-9);

    // With a resistor in series before both branches, the branches still move 3:1, as their
    // currents do; their power would give 1.3:1.
    handler.simulateStop();
    // Cuts the wire from the battery's +. The current then goes from (11, 10) to (13, 12), through
    // the series resistor, and from (15, 12) to (11, 14), where the branches part.
    bench.deleteAt(at(11, 12));
    const ElementHandle series = place(ElementType::RESISTOR, 14, 12);
    wire(11, 10, 13, 12);
    wire(15, 12, 11, 14);
    handler.simulateStart();
    loops = handler.circuits().front().paths;
    ASSERT_EQ(loops.size(), 2u);
    // Ohm's law: 220 ohm in series with 220 || 660 = 165 ohm.
    const double total = 9.0 / (220 + 165);
    // In numbers: 9 V / 385 ohm = 23.4 mA in total, 3.86 V across the two branches and 5.84 mA
    // through the 660 ohm one.
    EXPECT_NEAR(std::abs(core(series).current), total, 1e-9);
    EXPECT_NEAR(std::abs(core(resistor).voltage), 165 * total, 1e-6);
    EXPECT_NEAR(std::abs(core(second).current), 165 * total / 660, 1e-9);
    for (const Path& p : loops) {
        // Both routes pass the series resistor, so they are told apart by whether they contain the
        // 220 ohm branch.
        const bool first = std::find(p.elementPath.begin(), p.elementPath.end(), id(resistor)) !=
                           p.elementPath.end();
        EXPECT_NEAR(p.relativePower, first ? 0.75 : 0.25, 1e-6);
    }
}

TEST_F(SimulationHandlerTest, ShortCircuitWarnsAndTheOtherBatteriesStillRun) {
    const ElementHandle shorted = place(ElementType::BATTERY_AA, 30, 10);
    // These three wires join + to - with no part between them.
    wire(31, 10, 31, 12);
    wire(31, 12, 29, 12);
    wire(29, 12, 29, 10);
    buildOneLoop();
    startAndSettle();
    EXPECT_EQ(messages, (std::vector<std::string>{"Short Circuit Alert!"}));
    ASSERT_EQ(handler.circuits().size(), 1u);
    EXPECT_NEAR(core(resistor).current, -9.0 / 220.0, 1e-9);
    // The shorted battery gets no solved circuit and reads zero, not some huge current.
    EXPECT_EQ(core(shorted).current, 0.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SimulationHandlerTest, ClosedSwitchOrZeroOhmResistorAcrossABatteryIsAShort) {
    // Two batteries shorted, one through a 0 Ω resistor and one through a closed switch, and a
    // healthy circuit: one alert for the start, and the healthy circuit runs.
    const ElementHandle first = place(ElementType::BATTERY_9V, 30, 10);
    const ElementHandle zero = place(ElementType::RESISTOR, 30, 14);
    core(zero).setResistance(0, 0, 0);
    wire(31, 10, 31, 14);
    wire(29, 14, 29, 10);
    // The switch at (40, 14): base (40, 15), right contact (41, 14), joined as placed.
    const ElementHandle second = place(ElementType::BATTERY_9V, 40, 10);
    const ElementHandle lever = place(ElementType::SLIDE_SWITCH, 40, 14);
    wire(41, 10, 41, 14);
    wire(40, 15, 38, 15);
    wire(38, 15, 38, 10);
    wire(38, 10, 39, 10);
    buildOneLoop();
    handler.simulateStart();
    EXPECT_EQ(messages, (std::vector<std::string>{"Short Circuit Alert!"}));
    EXPECT_EQ(circuitBatteryIds(), std::vector<int>{id(battery)});
    // Both shorts are shown: the 0 Ω resistor and the switch, and the wires of each.
    EXPECT_EQ(handler.highlight().elements, (std::vector<ElementHandle>{zero, lever}));
    // Two wires lead round the 0 ohm resistor and four round the switch; the two of the healthy
    // loop are not among them.
    EXPECT_EQ(handler.highlight().wires.size(), 6u);
    EXPECT_EQ(core(first).current, 0.0);
    EXPECT_EQ(core(second).current, 0.0);
    bench.scene.advanceSeconds(1.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SimulationHandlerTest, ParallelBatteriesAreSolvedTogether) {
    // A second battery at (10, 6) across the first, both feeding the resistor.
    buildOneLoop();
    const ElementHandle other = place(ElementType::BATTERY_9V, 10, 6);
    wire(11, 6, 11, 10);
    wire(9, 6, 9, 10);
    handler.simulateStart();
    // The two batteries make one circuit, listed under the one placed first.
    ASSERT_EQ(circuitBatteryIds(), std::vector<int>{id(battery)});
    EXPECT_EQ(handler.circuits().front().solve.batteryCount, 2u);
    EXPECT_EQ(handler.circuits().front().solve.batteryModel,
              BatteryModel::WITH_INTERNAL_RESISTANCE);
    // Equal batteries share the load; every value comes from the one solve.
    EXPECT_NEAR(std::abs(core(resistor).current), 9.0 / 220, 1e-5);
    // Each battery gives half of the 40.9 mA, about 20.45 mA. The sum is checked closely, while
    // the value from Ohm's law has a looser tolerance because the internal resistances lower the
    // current slightly.
    EXPECT_NEAR(core(battery).current, core(other).current, 1e-9);
    EXPECT_NEAR(std::abs(core(battery).current + core(other).current),
                std::abs(core(resistor).current), 1e-9);
    const PathList& loops = handler.circuits().front().paths;
    // Two routes share the one resistor, each with half of its current.
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_NEAR(loops[0].relativePower, 0.5, 1e-6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SimulationHandlerTest, UnequalBatteriesInParallelShortEachOther) {
    buildOneLoop();
    // The batteries differ by 3 V and only wires join them, so they drive current through each
    // other. The whole circuit is then dropped, with the resistor that would run on either battery
    // alone.
    place(ElementType::BATTERY_12V, 10, 6);
    wire(11, 6, 11, 10);
    wire(9, 6, 9, 10);
    startAndSettle();
    EXPECT_EQ(messages, (std::vector<std::string>{"Short Circuit Alert!"}));
    EXPECT_TRUE(handler.circuits().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(SimulationHandlerTest, OverdrivenPartsAreNamedWithTheirNumbers) {
    struct Case {
        ElementType battery;
        ElementType part;
        std::string expected;
    };
    const Case cases[] = {
        {ElementType::BATTERY_9V, ElementType::LED,
         "LED burnt: %.2f V across it, a red LED takes at most 2.2 V. Add a resistor."},
        {ElementType::BATTERY_12V, ElementType::FAN_9V,
         "Fan blown: 4.80 W in it, the fan takes at most 3 W. Add a resistor."},
        {ElementType::BATTERY_AA, ElementType::DIODE_NORMAL,
         "Diode burnt: %.2f A through it, the diode takes at most 1 A. Add a resistor."},
    };
    // A test fixture cannot be instantiated without a TestBody, so an empty one is given; the loop
    // can then make a new board for each case.
    struct Board : testing::SimulationFixture {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        Board f;
        // The framework calls SetUp and TearDown only for the test it runs itself, not for boards
        // made by hand.
        f.SetUp();
        f.place(c.battery, 10, 10);
        const ElementHandle part = f.place(c.part, 10, 14);  // + to its left terminal
        // The + side crosses over along row 12 to reach the part's left terminal. The right
        // terminal therefore returns around the outside, along row 16 and down column 8, because
        // column 9 is taken.
        f.wire(11, 10, 11, 12);
        f.wire(11, 12, 9, 12);
        f.wire(9, 12, 9, 14);
        f.wire(11, 14, 11, 16);
        f.wire(11, 16, 8, 16);
        f.wire(8, 16, 8, 10);
        f.wire(8, 10, 9, 10);
        f.handler.simulateStart();
        const PartSolve& solved = *f.handler.partSolve(f.id(part));
        // The LED is judged by its voltage and the diode by its current; both numbers come from
        // the solve, so the text holds a placeholder for them. The fan's is known beforehand: 12 V
        // squared over 30 ohm is 4.80 W.
        const std::string number = c.part == ElementType::LED
                                       ? readableAmount(solved.failedVoltage, "V")
                                       : readableAmount(solved.failedCurrent, "A");
        std::string expected = c.expected;
        // The fan's text has no % and stays as it is. The six characters replaced are the
        // placeholder with its space and unit, as in "%.2f V", because readableAmount supplies the
        // unit itself.
        if (const auto at = expected.find('%'); at != std::string::npos)
            expected.replace(at, 6, number);
        EXPECT_EQ(f.messages, std::vector<std::string>{expected});
        EXPECT_EQ(f.handler.highlight().elements, std::vector<ElementHandle>{part});
        f.TearDown();
    }
}

TEST_F(SimulationHandlerTest, BatteryWithoutAClosedLoopIsToldHowToCloseIt) {
    battery = place(ElementType::BATTERY_9V, 10, 10);
    place(ElementType::RESISTOR, 10, 14);
    // Only the + side is wired; the resistor's left terminal leads nowhere.
    wire(11, 10, 11, 14);
    startAndSettle();
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "No closed loop: connect the battery's + to its \u2212 through components"});
    EXPECT_EQ(completions, 1);
}

TEST_F(SimulationHandlerTest, BatteriesInSeriesFormOneCircuitOwnedByTheFirstPlaced) {
    // AA at (10, 10) and 9 V at (14, 10): AA+ to 9V-, 9V+ around to the resistor, back to AA-.
    const ElementHandle first = place(ElementType::BATTERY_AA, 10, 10);
    const ElementHandle second = place(ElementType::BATTERY_9V, 14, 10);
    resistor = place(ElementType::RESISTOR, 12, 14);
    wire(11, 10, 13, 10);
    wire(15, 10, 15, 14);
    wire(15, 14, 13, 14);
    wire(11, 14, 9, 14);
    wire(9, 14, 9, 10);
    handler.simulateStart();
    ASSERT_EQ(handler.circuits().size(), 1u);
    EXPECT_EQ(circuitBatteryIds(), (std::vector<int>{id(first)}));
    // The route leaves the AA, the first placed, and passes the 9 V battery on its way.
    EXPECT_EQ(keptLoops(), (std::vector<Ids>{{id(second), id(resistor)}}));
    // The voltages add up: 1.5 V + 9 V = 10.5 V, or 47.7 mA through 220 ohm.
    EXPECT_NEAR(std::abs(core(resistor).current), 10.5 / 220.0, 1e-9);
}

TEST_F(SimulationHandlerTest, BoardWithoutBatteriesStillCompletes) {
    place(ElementType::RESISTOR, 10, 14);
    startAndSettle();
    EXPECT_TRUE(handler.circuits().empty());
    EXPECT_TRUE(messages.empty());
    // Completion comes even with nothing to run, so whoever waits for the start is released.
    EXPECT_EQ(completions, 1);
}

TEST_F(SimulationHandlerTest, ValuesDoNotOutliveTheirCircuit) {
    buildOneLoop();
    startAndSettle();
    handler.simulateStop();
    // Cuts the return wire after a run that left about -40.9 mA on the resistor; the second start
    // has to set that back to zero.
    bench.deleteAt(at(9, 12));
    startAndSettle();
    EXPECT_TRUE(keptLoops().empty());
    EXPECT_EQ(core(resistor).current, 0.0);
    EXPECT_EQ(core(resistor).voltage, 0.0);
    clickAt(at(10, 14));
    EXPECT_EQ(readout.iText, "Current: 0.00 µA");
}

TEST_F(SimulationHandlerTest, LedLightsAndFanSpinsOnceElectronsArrive) {
    buildOneLoop();
    // An LED in series with the resistor, on the return leg.
    bench.deleteAt(at(9, 12));
    const ElementHandle led = place(ElementType::LED, 6, 12);  // anode (5, 12), cathode (7, 12)
    wire(9, 14, 5, 14);
    wire(5, 14, 5, 12);
    wire(7, 12, 9, 12);
    wire(9, 12, 9, 10);
    // A fan straight across a second 9 V battery.
    const ElementHandle fanBattery = place(ElementType::BATTERY_9V, 30, 10);
    const ElementHandle fan = place(ElementType::FAN_9V, 30, 14);
    wire(31, 10, 31, 14);
    wire(29, 14, 29, 10);
    (void)fanBattery;

    handler.simulateStart();
    // The circuits are solved by now, but an LED that works and a fan that turns must wait for the
    // electrons before they show it.
    EXPECT_FALSE(behaviours.visibleState(led).lit);
    EXPECT_EQ(behaviours.visibleState(fan).angularVelocity, 0.0f);
    bench.scene.advanceSeconds(4.0);
    EXPECT_TRUE(behaviours.visibleState(led).lit);
    EXPECT_FALSE(behaviours.visibleState(led).burst);
    // 9 V over the 30 ohm coil: 2.7 W of 3. The + side reaches the fan's second terminal, so
    // the voltage across it is negative and it turns counter-clockwise.
    EXPECT_NEAR(behaviours.visibleState(fan).angularVelocity, 1413.7f, 0.5f);

    // Both parts go back to rest at once, with no frame between.
    handler.simulateStop();
    EXPECT_FALSE(behaviours.visibleState(led).lit);
    EXPECT_EQ(behaviours.visibleState(fan).angularVelocity, 0.0f);
}

TEST_F(SimulationHandlerTest, UnsolvableCircuitIsSkippedAndSaidTheOthersRunAndCompletionComes) {
    buildOneLoop();
    const ElementHandle second = place(ElementType::BATTERY_AA, 30, 10);
    place(ElementType::RESISTOR, 30, 14);
    wire(31, 10, 31, 14);
    wire(29, 14, 29, 10);
    // Circuits are solved in the order their batteries were placed, and the solver counts its
    // refusals down, so the second circuit goes through to the real one.
    solver.refusals = 1;  // the first battery's circuit
    // The fixture turned logging off, and it must be on for lines to be captured; stderr is muted
    // meanwhile. Both are global settings: stderr is restored here by hand, logging by TearDown.
    engine::AppLog::setEnabled(true);
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    handler.simulateStart();
    const auto log = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    // The refused circuit's battery is highlighted directly after the start, and the highlight is
    // gone two seconds later.
    EXPECT_EQ(handler.highlight().elements, std::vector<ElementHandle>{battery});
    bench.scene.advanceSeconds(2.0);
    EXPECT_TRUE(handler.highlight().empty());
    ASSERT_EQ(circuitBatteryIds(), std::vector<int>{id(second)});
    EXPECT_NEAR(std::abs(core(second).current), 1.5 / 220, 1e-9);
    EXPECT_EQ(core(battery).current, 0.0);
    // The second battery's loop has the same 10 units as the first, so all 20 electrons are its
    // own.
    EXPECT_EQ(electrons.activeElectrons().size(), 20u);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"This circuit cannot be solved"});
    // The player gets a general sentence, while the log also names the battery and gives the
    // solver's reason.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "circuit of battery " + std::to_string(id(battery)) +
                            " could not be solved: refused for the test"),
              log.end());

    // No refusals are left, so the same board now gives both circuits and a second completion.
    handler.simulateStop();
    startAndSettle();
    EXPECT_EQ(handler.circuits().size(), 2u);
    EXPECT_EQ(completions, 2);
}

// Electrons running under the parts are no news: outside the dev profile the log stays quiet
// frame after frame.
TEST_F(SimulationHandlerTest, RunningElectronsAddNoLinePerFrameToTheLog) {
    buildOneLoop();
    handler.simulateStart();
    // The electrons are already running before the capture begins, so the lines written by the
    // start itself do not count.
    bench.scene.advanceSeconds(1.5);
    ASSERT_EQ(electrons.activeElectrons().size(), 20u);
    engine::AppLog::setEnabled(true);
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    bench.scene.advanceSeconds(3.0);  // 180 frames
    const auto log = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    // Fewer than one line per ten frames: a few lines are allowed, but one per frame would give
    // 180.
    EXPECT_LT(log.size(), 18u) << (log.empty() ? "" : log.back());
}

TEST_F(SimulationHandlerTest, DebugStartLogsTheSolverSelfTest) {
    engine::AppLog::setEnabled(true);
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    // Set before start(), which runs the self-test in this mode; no circuit is placed on the
    // board.
    handler.debugMode = true;
    handler.start();
    const auto log = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    // 2 V through 160 ohm into a red LED: it takes about 1.7 V and 2 mA.
    const auto line = std::find_if(
        log.begin(), log.end(), [](const std::string& l) { return l.rfind("voltage:", 0) == 0; });
    ASSERT_NE(line, log.end());
    double v = 0, i = 0;
    // Both numbers must be read from the line, or the checks below would work with the zeros set
    // above.
    ASSERT_EQ(std::sscanf(line->c_str(), "voltage:%lf  current:%lf", &v, &i), 2) << *line;
    // The resistor's and the LED's voltages add up to the source: at 2 mA, 0.32 V + 1.68 V = 2 V.
    EXPECT_NEAR(v + 160 * i, 2.0, 1e-6);
    EXPECT_GT(v, 1.5);
    EXPECT_LT(v, 1.9);
}

// A part straight across a battery at (x, y): + to the part's left terminal (an LED's anode),
// its right one back to −; turned round, + to its right terminal.
ElementHandle across(testing::SimulationFixture& f, ElementType battery, ElementType part, int x,
                     int y, bool turnedRound = false) {
    f.place(battery, x, y);
    const ElementHandle placed = f.place(part, x, y + 4);
    // Turned round, the part's right terminal lies straight above the battery's + and its left
    // above the -, so two upright wires are enough.
    if (turnedRound) {
        f.wire(x + 1, y, x + 1, y + 4);
        f.wire(x - 1, y + 4, x - 1, y);
        return placed;
    }
    // For a battery at (10, 10), + goes by (11, 12) and (9, 12) to the part's left terminal at (9,
    // 14). The right one returns by (11, 16), (8, 16) and (8, 10), clear of column 9, which
    // carries the + side.
    f.wire(x + 1, y, x + 1, y + 2);
    f.wire(x + 1, y + 2, x - 1, y + 2);
    f.wire(x - 1, y + 2, x - 1, y + 4);
    f.wire(x + 1, y + 4, x + 1, y + 6);
    f.wire(x + 1, y + 6, x - 2, y + 6);
    f.wire(x - 2, y + 6, x - 2, y);
    f.wire(x - 2, y, x - 1, y);
    return placed;
}

TEST_F(SimulationHandlerTest, ABurstLedCarriesNoCurrentNorElectronsAndItsReadoutSaysWhy) {
    const ElementHandle led = across(*this, ElementType::BATTERY_9V, ElementType::LED, 10, 10);
    handler.simulateStart();
    const PartSolve& solved = *handler.partSolve(id(led));
    EXPECT_EQ(solved.shows, PartShows::BURST);
    // Compared with a small bound and not with zero, since the value comes out of a numeric solve.
    EXPECT_LT(std::abs(core(led).current), 1e-9);
    EXPECT_TRUE(keptLoops().empty());
    // With no route left no electron could ever reach this LED, so its burst cannot wait for one.
    EXPECT_TRUE(behaviours.visibleState(led).burst);  // at once
    bench.scene.advanceSeconds(2.0);
    EXPECT_TRUE(electrons.activeElectrons().empty());
    clickAt(at(10, 14));
    EXPECT_EQ(readout.iText, "Current: 0.00 µA");
    // The readout repeats the very sentence the player was told at the start.
    EXPECT_EQ(readout.whyText, messages.front());
    EXPECT_EQ(readout.whyText.rfind("LED burnt: ", 0), 0u);
}

TEST_F(SimulationHandlerTest, EveryProblemOfAStartIsToldOneLineEachWithReadableNumbers) {
    across(*this, ElementType::BATTERY_9V, ElementType::LED, 10, 10);
    across(*this, ElementType::BATTERY_12V, ElementType::FAN_9V, 30, 10);
    across(*this, ElementType::BATTERY_9V, ElementType::DIODE_NORMAL, 50, 10);
    handler.simulateStart();
    // The three problems arrive as one message, and two line breaks make it three lines.
    ASSERT_EQ(messages.size(), 1u);
    const std::string& told = messages.front();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
    EXPECT_NE(told.find("LED burnt: "), std::string::npos) << told;
    EXPECT_NE(told.find("Fan blown: 4.80 W in it"), std::string::npos) << told;
    // Nothing limits the current through a diode straight across the battery, so the text gives a
    // bound in place of the enormous solved number.
    EXPECT_NE(told.find("Diode burnt: over 1,000 A through it"), std::string::npos) << told;
    EXPECT_EQ(handler.highlight().elements.size(), 3u);
}

TEST_F(SimulationHandlerTest, BackwardsPartsWeakLoopsAndOverloadedBatteriesAreToldPlainly) {
    struct Case {
        ElementType part;
        float ohms;
        std::string told;
    };
    // By Ohm's law, 9 V over 9.1 megohm is about 0.99 µA, told as too weak, and 9 V over 1 ohm is
    // the 9.00 A named in the last text.
    const Case cases[] = {
        {ElementType::LED, 0,
         "LED the wrong way round: current passes it only from + to \u2212. Turn it round."},
        {ElementType::RESISTOR, 9.1e6f, kTooWeakMessage},
        {ElementType::RESISTOR, 1,
         "Battery overloaded: 9.00 A asked of a 9 V battery, a real one gives at most about 1 A. "
         "Add resistance."},
    };
    struct Board : testing::SimulationFixture {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        Board f;
        f.SetUp();
        // The LED turned round: its cathode to the battery's +.
        const ElementHandle part =
            across(f, ElementType::BATTERY_9V, c.part, 10, 10, c.part == ElementType::LED);
        f.core(part).setResistance(0, 0, c.ohms);
        f.handler.simulateStart();
        EXPECT_EQ(f.messages, std::vector<std::string>{c.told});
        f.TearDown();
    }
}

TEST_F(SimulationHandlerTest, EachPartShowsOnceWhenTheFirstElectronReachesItThenPartsShownComes) {
    // At 12 V the fan takes 4.80 W, more than its 3 W, so it blows, while the LED on the other
    // circuit has a resistor in series and lights.
    const ElementHandle fan =
        across(*this, ElementType::BATTERY_12V, ElementType::FAN_9V, 30, 10);  // blows
    buildOneLoop();
    bench.deleteAt(at(9, 12));
    const ElementHandle led = place(ElementType::LED, 6, 12);
    wire(9, 14, 5, 14);
    wire(5, 14, 5, 12);
    wire(7, 12, 9, 12);
    wire(9, 12, 9, 10);
    engine::AppLog::setEnabled(true);
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    handler.simulateStart();
    // Just short of the one second after which the electrons appear; the further 0.1 passes that
    // moment.
    bench.scene.advanceSeconds(0.95);
    EXPECT_FALSE(behaviours.visibleState(fan).blown);
    EXPECT_FALSE(behaviours.visibleState(led).lit);
    bench.scene.advanceSeconds(0.1);
    EXPECT_TRUE(behaviours.visibleState(fan).blown);  // as the electrons appear
    bench.scene.advanceSeconds(5.0);
    const auto log = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    EXPECT_TRUE(behaviours.visibleState(led).lit);
    // Electrons keep running for seconds after the blow, yet the line may be logged just once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "blowing fan up"), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(partsShown, 1);
}

TEST_F(SimulationHandlerTest, RestartsWithoutFramesBetweenThemLeaveOneRunBehind) {
    buildOneLoop();
    // The first stop comes before any start, so stopping an idle handler has to do no harm. After
    // that each stop must cancel the pending start before it, as no frame has run.
    for (int i = 0; i < 50; ++i) {
        handler.simulateStop();
        handler.simulateStart();
    }
    bench.scene.advanceSeconds(2.0);
    // A leftover from one of the 49 cancelled starts would raise these counts above one or add to
    // the 20 electrons.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(partsShown, 1);
    EXPECT_EQ(electrons.activeElectrons().size(), 20u);
}

}  // namespace
}  // namespace game
