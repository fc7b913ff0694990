#pragma once
// Runs the simulation: every connected circuit solved at once (all its batteries together),
// then the electrons along the routes its current takes, and each part showing its state at the
// moment the first electron reaches it. While it runs, a click on a component shows its readout
// and a click on a slide switch flips it and restarts.
#include <vector>

#include "engine/callback.h"
#include "engine/routines.h"
#include "game/board/elements_parent.h"
#include "game/circuit/circuit_solve.h"
#include "game/editor/simulation_control.h"
#include "game/electrons/electron_parent.h"
#include "game/loops/path.h"
#include "game/notifications/notification_controller.h"
#include "game/simulation/element_behaviours.h"
#include "game/simulation/level_simulation_flags.h"
#include "game/simulation/start_parts.h"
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

// One circuit of the last start: what its solve found and the routes laid on the board.
struct SolvedCircuit {
    CircuitSolve solve;
    PathList paths;
};

class SimulationHandler final : public SimulationControl {
  public:
    explicit SimulationHandler(const SimulationCollaborators& collaborators);
    SimulationHandler(const SimulationHandler&) = delete;
    SimulationHandler& operator=(const SimulationHandler&) = delete;
    ~SimulationHandler() override;

    engine::LayerMask elementLayer = engine::layerBit(kElementLayer);
    // Scene start with debugMode solves a fixed circuit and logs it, to check the solver.
    bool debugMode = false;

    void start();
    void simulateStart() override;
    void simulateStop() override;
    void onLeftClickUp(engine::Vec3 at) override;

    // Raised once per start, after the electrons of every route have been placed.
    engine::Callback<> simStartCompleteAction;
    // Raised once per start, when the last part has shown its state (never before the
    // electrons are placed).
    engine::Callback<> partsShownAction;
    // Raised with the switch's place when a tap flips a switch while the simulation runs.
    engine::Callback<engine::Vec3> switchFlippedAction;

    // The circuits of the last start that were solved, in the order of their first battery.
    const std::vector<SolvedCircuit>& circuits() const { return circuits_; }
    // What the last start found for a part, by element id; null for a part in no solved circuit.
    const PartSolve* partSolve(int elementId) const;
    // Between a start and a stop.
    bool isRunning() const override { return running_; }
    // What the last start's notification concerns, for a moment after the start; else empty.
    const SimulationHighlight& highlight() const { return highlight_; }
    // How long a highlight stays.
    double highlightSeconds = 2.0;
    ElementHandle currentElement() const { return currentElement_; }
    ElementHandle prevSelectedElement() const { return prevSelectedElement_; }

  private:
    struct Reaction {
        double atSeconds = 0;
        ElementHandle element;
        PartShows shows = PartShows::NOTHING;
        float voltage = 0;
        float current = 0;
    };

    void solveCircuits(StartReport& report);
    void apply(const SolvedCircuit& circuit);
    void reportProblems(const SolvedCircuit& circuit, StartReport& report) const;
    std::vector<Reaction> reactions() const;
    void react(const Reaction& reaction);
    void tell(const StartReport& report);
    engine::Routine fadeHighlight();
    engine::Routine showReactions(std::vector<Reaction> pending);
    ElementHandle handleOf(int elementId) const;
    std::string named(ElementHandle element, std::string line) const;
    std::string failureText(ElementHandle element, const PartSolve& part) const;
    SimulationHighlight shortWires(int net) const;
    void showSimulationOptions(Element& element);
    void runSolverSelfTest();

    SimulationCollaborators with_;
    std::vector<SolvedCircuit> circuits_;
    // Filled at each start for the parts on the board then.
    StartParts parts_;
    ElementHandle currentElement_;
    ElementHandle prevSelectedElement_;
    engine::RoutineId reactionRoutine_;
    engine::RoutineId highlightRoutine_;
    SimulationHighlight highlight_;
    bool running_ = false;
    engine::Subscription flowStartComplete_;
};

}  // namespace game
