/*
 * Builds small circuits from numbered parts and nets, solves them, and checks the currents, the
 * shown states and the routes the current takes. Each test adds its parts to a fixture, calls
 * solve() once they are in place, and then looks results up by part id. The solved() assertion
 * comes before the values are read, because a refused circuit reports zero currents and no routes.
 * Only the last test replaces the solver, to see how a refusal is passed on.
 */
#include "game/circuit/circuit_solve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "circuit_fixture.h"

namespace game {
namespace {

using testing::CircuitFixture;
using Ids = std::vector<std::vector<int>>;

// Net 1 is the first battery's positive side and net 9 its negative side (ground) in every test.
constexpr std::uint32_t kPlus = 1;
constexpr std::uint32_t kGround = 9;

// Fails on each run without touching the sweep, so the test can follow the message from the solver
// into CircuitSolve::error.
struct Refusing final : Solver {
    SolveStatus run(const SolverCircuit&, DCSweep&) override {
        return SolveStatus::failure("refused for the test");
    }
};

TEST(CircuitSolve, RoutesSplitTheSolvedCurrentsOverTheBranches) {
    CircuitFixture f;
    f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, 2, 100);
    f.resistor(102, 2, kGround, 100);
    f.resistor(103, 2, kGround, 300);
    const CircuitSolve solve = f.solve();
    ASSERT_TRUE(solve.solved()) << solve.error;
    EXPECT_EQ(solve.solveCount, 1);
    // 9 V over 100 + 75 Ω; the branches carry 3 : 1.
    const double total = 9.0 / 175;
    EXPECT_NEAR(f.part(solve, 101).current, total, 1e-9);
    // A route lists its parts in the order the current meets them from the battery's + side, and
    // the battery's own id closes it. The comparison also fixes the order of the routes: the one
    // through 102, with the larger share, comes first.
    EXPECT_EQ(CircuitFixture::routeIds(solve), (Ids{{101, 102, 100}, {101, 103, 100}}));
    EXPECT_NEAR(solve.routes[0].amps, total * 0.75, 1e-9);
    EXPECT_NEAR(solve.routes[1].amps, total * 0.25, 1e-9);
}

TEST(CircuitSolve, ABridgeSplitsIntoRoutesWhoseCurrentsAddUpToEachBranch) {
    CircuitFixture f;
    f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, 2, 100);
    f.resistor(102, kPlus, 3, 220);
    // Net 2 settles near 4.82 V and net 3 near 3.54 V, so about 27 mA crosses from 2 to 3. Part
    // 105 therefore carries current from two routes at once, which a plain parallel circuit would
    // not test.
    f.resistor(103, 2, 3, 47);  // the crossing
    f.resistor(104, 2, kGround, 330);
    f.resistor(105, 3, kGround, 68);
    const CircuitSolve solve = f.solve();
    ASSERT_TRUE(solve.solved()) << solve.error;
    std::map<int, double> carried;
    for (const CurrentRoute& route : solve.routes) {
        for (std::size_t b : route.branches)
            carried[solve.parts[b].core->getElementId()] += route.amps;
        // The battery is not among route.branches, so its share is added by hand; without this its
        // sum would stay 0 and the comparison below would fail.
        carried[100] += route.amps;
    }
    // Routes carry unsigned amps while a part's current is signed by the order of its terminals,
    // hence the abs. A part that no route passes gets 0 from the map, so a missing route shows up
    // as a mismatch.
    for (const PartSolve& part : solve.parts)
        EXPECT_NEAR(carried[part.core->getElementId()], std::abs(part.current), 1e-9)
            << part.core->getElementId();
}

TEST(CircuitSolve, AFailedPartStopsConductingAndTheCircuitIsSolvedWithoutIt) {
    struct Case {
        ElementType type;
        float ohms;
        PartShows shows;
    };
    // Each part sits straight across 9 V with no series resistor to limit its current, so it is
    // overloaded in the first solve.
    const Case cases[] = {
        {ElementType::LED, 0, PartShows::BURST},
        {ElementType::DIODE_NORMAL, 0, PartShows::BURNT},
        {ElementType::FAN_9V, 10, PartShows::BLOWN},  // 8.1 W on 9 V
    };
    for (const Case& c : cases) {
        CircuitFixture f;
        f.battery(100, kPlus, kGround, 9);
        f.add(c.type, 101, {kPlus, kGround}).setResistance(0, 0, c.ohms);
        f.resistor(102, kPlus, kGround, 900);  // a branch that stays whole
        const CircuitSolve solve = f.solve();
        ASSERT_TRUE(solve.solved()) << solve.error;
        const PartSolve& broken = f.part(solve, 101);
        EXPECT_EQ(broken.shows, c.shows) << elementTypeName(c.type);
        EXPECT_TRUE(broken.failed());
        // One solve finds the overload and a second one runs with the part out of the circuit.
        EXPECT_EQ(solve.solveCount, 2);
        EXPECT_LT(std::abs(broken.current), 1e-9) << elementTypeName(c.type);
        // current comes from the final solve and is practically zero, while failedCurrent keeps
        // the value that broke the part: for the fan 9 V / 10 Ω = 0.9 A.
        EXPECT_GT(std::abs(broken.failedCurrent), 0.1) << elementTypeName(c.type);
        EXPECT_NEAR(broken.voltage, 9, 1e-6);
        EXPECT_EQ(CircuitFixture::routeIds(solve), (Ids{{102, 100}})) << elementTypeName(c.type);
        // What remains is 9 V / 900 Ω = 10 mA. A battery that delivers current reads negative.
        EXPECT_NEAR(f.part(solve, 100).current, -0.01, 1e-6);
    }
}

TEST(CircuitSolve, LedLightsInItsWindowStaysDarkBelowItAndAFanSpins) {
    struct Case {
        double volts;
        float ohms;
        PartShows led;
    };
    const Case cases[] = {{9, 220, PartShows::LIT}, {1.5, 220, PartShows::DARK}};
    for (const Case& c : cases) {
        CircuitFixture f;
        f.battery(100, kPlus, kGround, c.volts);
        f.resistor(101, kPlus, 2, c.ohms);
        f.add(ElementType::LED, 102, {2, kGround});
        // The fan hangs directly on the battery, beside the LED's branch, so it gets the full
        // voltage: 90 mA at 9 V and 15 mA at 1.5 V, and it has to spin at both.
        f.add(ElementType::FAN_9V, 103, {kPlus, kGround}).setResistance(0, 0, 100);
        const CircuitSolve solve = f.solve();
        ASSERT_TRUE(solve.solved()) << solve.error;
        EXPECT_EQ(f.part(solve, 102).shows, c.led) << c.volts;
        EXPECT_EQ(f.part(solve, 103).shows, PartShows::SPIN) << c.volts;
    }
}

TEST(CircuitSolve, EveryLedColourBurstsPastTheSameCurrent) {
    struct Case {
        const char* model;
        float minVolts, maxVolts;
        float ohms;  // from 9 V
        PartShows shows;
    };
    const Case cases[] = {
        {"redLed", 1.7f, 2.2f, 235, PartShows::LIT},      // about 30 mA
        {"redLed", 1.7f, 2.2f, 155, PartShows::BURST},    // about 45 mA, inside its window
        {"greenLed", 3.0f, 3.6f, 183, PartShows::LIT},    // about 30 mA
        {"greenLed", 3.0f, 3.6f, 120, PartShows::BURST},  // about 45 mA
    };
    // The resistor sets the current: a red LED drops about 2 V, which leaves 7 V, so 235 Ω gives
    // about 30 mA and 155 Ω about 45 mA. The limit has to lie between those two for both colours.
    for (const Case& c : cases) {
        CircuitFixture f;
        f.battery(100, kPlus, kGround, 9);
        f.resistor(101, kPlus, 2, c.ohms);
        auto& led = dynamic_cast<DiodeCore&>(f.add(ElementType::LED, 102, {2, kGround}));
        led.ledType = {{1, 1, 1, 1}, c.model, std::nullopt, c.minVolts, c.maxVolts};
        const CircuitSolve solve = f.solve();
        ASSERT_TRUE(solve.solved()) << solve.error;
        const PartSolve& part = f.part(solve, 102);
        EXPECT_EQ(part.shows, c.shows) << c.model << " " << c.ohms;
        if (c.shows == PartShows::BURST) {
            // No abs here: the LED's first terminal faces the + side, so its forward current is
            // positive.
            EXPECT_GT(part.failedCurrent, kLedMostAmps);
        }
    }
}

TEST(CircuitSolve, AReverseDiodeCarriesNoRouteAndAWeakerBatteryIsPassedAgainstItsWay) {
    CircuitFixture f;
    f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, 2, 100);
    // The first terminal is on ground, so the diode blocks. With next to no current the resistor
    // drops nothing, and the diode's voltage, first net minus second, comes to about -9 V.
    f.add(ElementType::DIODE_NORMAL, 102, {kGround, 2});
    CircuitSolve solve = f.solve();
    ASSERT_TRUE(solve.solved()) << solve.error;
    EXPECT_TRUE(solve.routes.empty());
    EXPECT_LT(f.part(solve, 102).voltage, -8.9);

    CircuitFixture g;
    g.battery(100, kPlus, kGround, 9);
    g.battery(101, kPlus, 2, 1.5);  // + to +: the 9 V battery charges it
    g.resistor(102, 2, kGround, 100);
    solve = g.solve();
    ASSERT_TRUE(solve.solved()) << solve.error;
    // The weaker battery appears as an ordinary branch of the 9 V battery's route and starts no
    // route of its own. The two oppose each other, leaving 9 - 1.5 = 7.5 V over 100 Ω, or 75 mA.
    EXPECT_EQ(CircuitFixture::routeIds(solve), (Ids{{101, 102, 100}}));
    EXPECT_NEAR(solve.routes[0].amps, 7.5 / 100, 1e-9);
}

TEST(CircuitSolve, ARefusedCircuitSaysWhyAndHoldsNoValues) {
    CircuitFixture f;
    Refusing refusing;
    f.useSolver(refusing);
    f.battery(100, kPlus, kGround, 9);
    f.resistor(101, kPlus, kGround, 100);
    const CircuitSolve solve = f.solve();
    EXPECT_FALSE(solve.solved());
    EXPECT_EQ(solve.error, "refused for the test");
    // The parts are still listed after a refusal, so the lookup works and finds a zero current.
    EXPECT_EQ(f.part(solve, 101).current, 0);
    EXPECT_TRUE(solve.routes.empty());
}

}  // namespace
}  // namespace game
