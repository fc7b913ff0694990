#pragma once
// The core of every battery: an ideal DC voltage source.
#include "game/cores/core_element.h"

namespace game {

class DCVoltageSourceCore final : public CoreElement {
  public:
    using CoreElement::CoreElement;

    SolverEntity buildCircuitElement(int gndId) override;
    CoreElementType getCoreElementType() const override { return CoreElementType::VOLTAGE_SOURCE; }
    NodeHandle getPositiveNode() const override { return positiveNode; }
    NodeHandle getNegativeNode() const override { return negativeNode; }
    std::pair<NodeHandle, NodeHandle> entityTerminals() const override {
        return {positiveNode, negativeNode};
    }
    // The source with a small resistance in series on its negative side, for circuits where
    // batteries meet: ideal sources in parallel have no solution, real ones share the load.
    // The entity's "v" stays the source's own voltage.
    std::vector<SolverEntity> buildWithInternalResistance(int gndId, double ohms);
    bool pathActive(int, int) const override { return true; }
    void resetAnimations() override {}

    NodeHandle positiveNode;
    NodeHandle negativeNode;
    // What the circuit is built and swept with; kept apart from the read-back voltage so one
    // bad solve cannot change the battery.
    double nominalVoltage = 0;
};

}  // namespace game
