#pragma once
// Runs the simulation: one solved circuit per battery that is not already part of another
// battery's circuit, components reacting, then electrons along the kept loops. While it runs, a
// click on a component shows its readout and a click on a slide switch flips it and restarts.
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/routines.h"
#include "game/board/elements_parent.h"
#include "game/board/simulation_control.h"
#include "game/circuit/circuit_handler.h"
#include "game/electrons/electron_parent.h"
#include "game/loops/loop_search.h"
#include "game/notifications/notification_controller.h"
#include "game/simulation/element_behaviours.h"
#include "game/simulation/level_simulation_flags.h"
#include "game/simulation/start_report.h"
#include "game/simulation/value_text.h"
#include "game/solver/solver.h"

namespace game {

struct SimulationCollaborators {
    engine::Scene& scene;
    Board& board;
    ElementsParent& elementsParent;
    ElementBehaviours& behaviours;
    ElectronParent& electronsParent;
    Solver& solver;
    ValueText& valueText;
    NotificationController* notificationController = nullptr;  // none: warnings only go to the log
    LevelSimulationFlags* levelMakerHandler = nullptr;         // none: the sandbox
};

class SimulationHandler final : public SimulationControl {
  public:
    explicit SimulationHandler(const SimulationCollaborators& collaborators);
    SimulationHandler(const SimulationHandler&) = delete;
    SimulationHandler& operator=(const SimulationHandler&) = delete;
    ~SimulationHandler() override;

    engine::LayerMask elementLayer = engine::layerBit(kElementLayer);
    // Shared by every battery of one start: many small circuits would otherwise each take
    // their full share and freeze the start as long as one huge circuit may.
    LoopSearchBudget loopBudget;
    // Wall time, read from the scene's real-time clock, after which a start gives up between
    // two batteries or two circuits and solves nothing: a slow machine or a solver that labours
    // must not hold the game up.
    double timeLimitSeconds = 3.0;
    // Scene start with debugMode solves a fixed circuit and logs it, to check the solver.
    bool debugMode = false;

    void start();
    void simulateStart() override;
    void simulateStop() override;
    void onLeftClickUp(engine::Vec3 at) override;

    // Raised once per start, after the electrons of every loop have been placed.
    engine::Callback<> simStartCompleteAction;

    const std::vector<std::unique_ptr<CircuitHandler>>& circuitHandlers() const {
        return circuitHandlers_;
    }
    // The battery each circuit belongs to (the first placed, when batteries meet), by element
    // id, in circuit order.
    const std::vector<int>& circuitBatteryIds() const { return circuitBatteryIds_; }
    // Between a start and a stop.
    bool isRunning() const override { return running_; }
    // What the last start's notification concerns, for a moment after the start; else empty.
    const SimulationHighlight& highlight() const { return highlight_; }
    // How long a highlight stays.
    double highlightSeconds = 2.0;
    ElementHandle currentElement() const { return currentElement_; }
    ElementHandle prevSelectedElement() const { return prevSelectedElement_; }

  private:
    // Answers false when the start ran out of time.
    [[nodiscard]] bool simulateBatteries(StartReport& report);
    void forgetSolvedValues();
    void solveGroup(std::vector<CircuitBattery> batteries, std::span<CoreElement* const> allCores,
                    StartReport& report);
    void reportOverdriven(StartReport& report) const;
    void tell(const StartReport& report);
    engine::Routine fadeHighlight();
    ElementHandle handleOf(int elementId) const;
    SimulationHighlight shortWires(int net) const;
    SimulationHighlight loopWires(const Path& path) const;
    void showSimulationOptions(Element& element);
    engine::Routine electronFlow();
    void runSolverSelfTest();

    SimulationCollaborators with_;
    std::vector<std::unique_ptr<CircuitHandler>> circuitHandlers_;
    std::vector<int> circuitBatteryIds_;
    ElementHandle currentElement_;
    ElementHandle prevSelectedElement_;
    engine::RoutineId flowRoutine_;
    engine::RoutineId highlightRoutine_;
    SimulationHighlight highlight_;
    bool running_ = false;
    engine::Subscription flowStartComplete_;
};

}  // namespace game
