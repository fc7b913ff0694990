#pragma once
// The electrical core of a placed component: the one solver entity it becomes, the values read
// back for it, and the questions the circuit, the readout and the level criteria ask of it.
// The node-id pairs some operations take name a terminal pair; every core ignores them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/common/board_handles.h"
#include "game/cores/core_owner.h"
#include "game/solver/dc_sweep.h"
#include "game/solver/solver_circuit.h"

namespace game {

enum class CoreElementType : std::int32_t { VOLTAGE_SOURCE = 0, RESISTOR = 1, DIODE = 2 };

struct VoltageAndCurrent {
    double voltage = 0;
    double current = 0;
};

class CoreElement {
  public:
    CoreElement(CoreOwner& owner, const NetIds& netIds) : owner_(&owner), netIds_(&netIds) {}
    virtual ~CoreElement() = default;
    CoreElement(const CoreElement&) = delete;
    CoreElement& operator=(const CoreElement&) = delete;

    // This component's entity for a circuit whose ground is the net gndId.
    virtual SolverEntity buildCircuitElement(int gndId) = 0;
    virtual CoreElementType getCoreElementType() const = 0;
    virtual NodeHandle getPositiveNode() const { return {}; }
    virtual NodeHandle getNegativeNode() const { return {}; }
    // The entity's first and second node: "v" is first minus second, "i" flows first to second.
    virtual std::pair<NodeHandle, NodeHandle> entityTerminals() const = 0;
    // The solved current through the component along a route that enters it on the net
    // entryNet and leaves on exitNet; 0 when the route does not pass between its terminals.
    double currentAlong(int entryNet, int exitNet) const;
    int getElementId() const { return owner_->elementId(); }
    virtual bool pathActive(int nodeAInitId, int nodeBInitId) const = 0;
    bool isDualNode() const { return owner_->isDualNode(); }
    virtual double getResistance(int /*nodeAInitId*/, int /*nodeBInitId*/) const { return 0; }
    virtual void setResistance(int /*nodeAInitId*/, int /*nodeBInitId*/, float /*resistance*/) {}
    virtual double getPower(int /*nodeAInitId*/, int /*nodeBInitId*/) const { return 0; }
    virtual void resetAnimations() = 0;
    VoltageAndCurrent getVAndI() const { return {voltage, current}; }

    // Called on every core at each simulation start, so a component that joins no circuit
    // reads 0 V and 0 A instead of an earlier run's values. The solved values are set by the
    // simulation from its solve.
    void clearSolvedValues();
    // Takes the behaviours attached since creation into account (the element's scene start).
    virtual void start() {}
    // The net id of a terminal as the board has it now.
    int netIdOf(NodeHandle terminal) const { return netIds_->nodeIdOf(terminal); }

    double voltage = 0;
    double current = 0;

  protected:
    // "0" on the ground net, the net id otherwise; a terminal on no net gets a name of its own
    // so it joins nothing rather than ground.
    std::string solverNodeName(NodeHandle terminal, int gndId, char which) const;
    std::string entityNameText() const { return std::to_string(getElementId()); }
    void logBuilt(const std::string& first, const std::string& second) const;

    CoreOwner& owner() const { return *owner_; }

  private:
    CoreOwner* owner_;
    const NetIds* netIds_;
};

}  // namespace game
