#pragma once
// A headless board with the whole simulation attached: behaviours, electrons, the real solver,
// the readout and the notifications. Circuits are drawn through the board's own gestures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_log.h"
#include "game/cores/core_element.h"
#include "game/editor/testing/board_fixture.h"
#include "game/notifications/notification_controller.h"
#include "game/simulation/simulation_handler.h"
#include "game/solver/ngspice_solver.h"

namespace game::testing {

// The real solver, which a test can make refuse the next circuits it is given.
struct RefusingSolver final : Solver {
    NgspiceSolver real;
    int refusals = 0;
    SolveStatus run(const SolverCircuit& circuit, DCSweep& sweep) override {
        if (refusals > 0) {
            --refusals;
            return SolveStatus::failure("refused for the test");
        }
        return real.run(circuit, sweep);
    }
};

struct SimulationFixture : ::testing::Test {
    BoardFixture bench;
    EffectController effects{bench.scene};
    ElectronParent electrons{bench.scene};
    ElementBehaviours behaviours{bench.board(), bench.elements(), {bench.scene, effects}};
    RefusingSolver solver;
    ValueText readout;
    NotificationScreen screen{bench.scene};
    NotificationController notifications{screen};
    LevelSimulationFlags level;
    SimulationHandler handler{{bench.scene, bench.board(), bench.elements(), behaviours, electrons,
                               solver, readout, &notifications, &level}};
    std::vector<std::string> messages;
    int completions = 0;
    int partsShown = 0;

    SimulationFixture() {
        subscriptions.push_back(notifications.onMessage.subscribe(
            [this](const std::string& m, NotifyTime) { messages.push_back(m); }));
        subscriptions.push_back(
            handler.simStartCompleteAction.subscribe([this] { ++completions; }));
        subscriptions.push_back(handler.partsShownAction.subscribe([this] { ++partsShown; }));
    }
    void SetUp() override { engine::AppLog::setEnabled(false); }
    void TearDown() override { engine::AppLog::setEnabled(true); }

    static engine::Vec3 at(int x, int y) { return BoardFixture::block(x, y); }

    // A two-terminal component at block (x, y), lying along x: terminals at x - 1 and x + 1.
    ElementHandle place(ElementType type, int x, int y) {
        ElementHandle h = bench.placeElement(type, at(x, y));
        EXPECT_FALSE(h.isNull()) << "placement refused at " << x << "," << y;
        return h;
    }
    void wire(int x0, int y0, int x1, int y1) { bench.drawWire(at(x0, y0), at(x1, y1)); }

    Element& element(ElementHandle h) { return *bench.element(h); }
    CoreElement& core(ElementHandle h) { return *element(h).coreElement; }
    int id(ElementHandle h) { return element(h).elementId; }

    // The components of every route, circuit by circuit.
    std::vector<std::vector<std::int32_t>> keptLoops() const {
        std::vector<std::vector<std::int32_t>> out;
        for (const SolvedCircuit& circuit : handler.circuits()) {
            for (const Path& p : circuit.paths) out.push_back(p.elementPath);
        }
        return out;
    }
    // The battery each solved circuit belongs to, in circuit order.
    std::vector<int> circuitBatteryIds() const {
        std::vector<int> ids;
        for (const SolvedCircuit& circuit : handler.circuits())
            ids.push_back(circuit.solve.ownerId());
        return ids;
    }
    void startAndSettle(double seconds = 2.0) {
        handler.simulateStart();
        bench.scene.advanceSeconds(seconds);
    }
    void clickAt(engine::Vec3 point) { handler.onLeftClickUp(point); }
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace game::testing
