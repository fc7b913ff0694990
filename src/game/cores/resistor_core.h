#pragma once
// The core of the resistor, the potentiometer, the fan and the slide switch: a resistance
// between nodeA and nodeB.
#include "game/cores/core_behaviours.h"
#include "game/cores/core_element.h"

namespace game {

class ResistorCore final : public CoreElement {
  public:
    using CoreElement::CoreElement;

    SolverEntity buildCircuitElement(int gndId) override;
    CoreElementType getCoreElementType() const override { return CoreElementType::RESISTOR; }
    std::pair<NodeHandle, NodeHandle> entityTerminals() const override { return {nodeA, nodeB}; }
    bool pathActive(int nodeAInitId, int nodeBInitId) const override;
    double getResistance(int, int) const override { return resistance; }
    void setResistance(int nodeAInitId, int nodeBInitId, float value) override;
    double getPower(int, int) const override;
    void resetAnimations() override;
    void start() override;

    NodeHandle nodeA;
    NodeHandle nodeB;
    float resistance = 0;
    bool isFan = false;
    bool isAResistor = false;
    // Marks the slide switch, whose behaviour moves nodeA and nodeB; the core treats it alike.
    bool isASwitch = false;

    ResistorBandsBehaviour* resistorColorSetter = nullptr;
    FanBehaviour* fan = nullptr;
};

}  // namespace game
