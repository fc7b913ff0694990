#pragma once
// One battery's solved circuit. The constructor does all the work: it builds the circuit from
// the battery and every component on its loops, solves it at the battery's nominal voltage, keeps
// the loops whose components all conduct, gives each its share of the resistive power and lets
// the components react. A circuit the solver refuses leaves isBuildComplete false and says why
// in buildError().
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/callback.h"
#include "engine/vec.h"
#include "game/cores/core_element.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/loops/path.h"
#include "game/solver/solver.h"

namespace game {

class CircuitHandler {
  public:
    // allCores: the core of every component on the board, found by element id.
    CircuitHandler(bool isDCSimulation, DCVoltageSourceCore& voltageSource, PathList loops,
                   std::span<CoreElement* const> allCores, Solver& solver);
    CircuitHandler(const CircuitHandler&) = delete;
    CircuitHandler& operator=(const CircuitHandler&) = delete;

    // Other batteries that conduct inside this circuit, so they get no circuit of their own.
    std::vector<int> getOtherVoltageSourceIds() const;
    const PathList& getPaths() const { return paths; }
    std::vector<engine::Vec2> getAllNodeIds() const;
    void resetAnimations();
    // Re-evaluates the solved values without solving again.
    void refreshForActiveElements();

    const std::string& buildError() const { return buildError_; }
    const SolverCircuit& circuit() const { return circuit_; }
    const std::vector<CoreElement*>& activeCores() const { return activeCoreElements_; }

    PathList paths;
    bool isBuildComplete = false;

  private:
    void onSolvedPoint();
    void validateNeutralElements();
    void updatePaths();
    void setRelativePower(PathList& list) const;
    void refreshElements();
    bool hasOnlyVoltageSources(const Path& path) const;
    CoreElement* coreOf(int elementId) const;
    CoreElement* activeCoreOf(int elementId) const;

    SolverCircuit circuit_;
    DCSweep dcSimulation_;
    DCVoltageSourceCore& vSource_;
    bool isDCSimulation_;
    bool isFirstRun_ = true;
    int gndId_;
    std::unordered_map<int, CoreElement*> coresById_;
    std::vector<CoreElement*> activeCoreElements_;
    std::unordered_map<int, CoreElement*> activeById_;
    std::vector<CoreElement*> allCoreElements_;
    std::string buildError_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
