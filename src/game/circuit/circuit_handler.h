#pragma once
// One solved circuit: a battery's, or that of several batteries whose loops share components.
// The constructor does all the work: it builds the circuit from the batteries and every
// component on their loops, solves it, keeps the loops along which the solved current really
// flows (turned round when it flows the other way), gives each loop its share of that current
// and lets the components react. A circuit the solver refuses leaves isBuildComplete false and
// says why in buildError().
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

// A battery and the loops its search found.
struct CircuitBattery {
    DCVoltageSourceCore* core = nullptr;
    PathList loops;
};

// Each battery of a circuit where batteries meet gets this much resistance in series.
inline constexpr double kBatteryInternalOhms = 1e-3;

class CircuitHandler {
  public:
    // allCores: the core of every component on the board, found by element id. The first
    // battery's circuit owns the ground and the sweep.
    CircuitHandler(bool isDCSimulation, std::vector<CircuitBattery> batteries,
                   std::span<CoreElement* const> allCores, Solver& solver);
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
    // Every core solved here, the first battery's included.
    std::vector<CoreElement*> solvedCores() const;
    // True when the loops of more than one battery were solved together.
    bool isJoint() const { return joint_; }

    PathList paths;
    bool isBuildComplete = false;

  private:
    void onSolvedPoint();
    void validateNeutralElements();
    void updatePaths();
    void setRelativePower(PathList& list) const;
    void refreshElements();
    bool hasOnlyVoltageSources(const Path& path) const;
    void addComponent(CoreElement& core);
    // The current along the loop through each of its parts, the loop's own battery last; empty
    // when a part is unknown or never joined the circuit.
    std::vector<double> currentsAlong(const Path& path) const;
    double conductionThreshold() const;
    CoreElement* coreOf(int elementId) const;

    SolverCircuit circuit_;
    DCSweep dcSimulation_;
    DCVoltageSourceCore& vSource_;
    bool isDCSimulation_;
    bool isFirstRun_ = true;
    bool joint_ = false;
    int gndId_;
    std::unordered_map<int, CoreElement*> coresById_;
    std::vector<CoreElement*> activeCoreElements_;
    std::vector<CoreElement*> allCoreElements_;
    std::unordered_map<int, CoreElement*> joinedById_;
    std::string buildError_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
