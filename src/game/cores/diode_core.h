#pragma once
// The core of the LED and the plain diode: a diode from positiveNode (anode) to negativeNode
// (cathode) on a named model.
#include "game/cores/core_behaviours.h"
#include "game/cores/core_element.h"

namespace game {

inline constexpr const char* kPlainDiodeModel = "1n4004";
// The LED templates are red; an LED without its behaviour keeps that colour's model.
inline constexpr const char* kTemplateLedModel = "redLed";

class DiodeCore final : public CoreElement {
  public:
    using CoreElement::CoreElement;

    SolverEntity buildCircuitElement(int gndId) override;
    CoreElementType getCoreElementType() const override { return CoreElementType::DIODE; }
    NodeHandle getPositiveNode() const override { return positiveNode; }
    NodeHandle getNegativeNode() const override { return negativeNode; }
    std::pair<NodeHandle, NodeHandle> entityTerminals() const override {
        return {positiveNode, negativeNode};
    }
    void refreshExports() override;
    bool pathActive(int nodeAInitId, int nodeBInitId) const override;
    void resetAnimations() override;

    std::string modelName() const;

    NodeHandle positiveNode;
    NodeHandle negativeNode;
    // The plain diode burns above this current.
    float maxCurrent = 1;
    bool isLED = false;
    bool isNormalDiode = true;

    LedBehaviour* led = nullptr;
    BurnBehaviour* simulationCommons = nullptr;
};

}  // namespace game
