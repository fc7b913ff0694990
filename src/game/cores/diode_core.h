#pragma once
// The core of the LED and the plain diode: a diode from positiveNode (anode) to negativeNode
// (cathode) on a named model.
#include "game/cores/core_behaviours.h"
#include "game/cores/core_element.h"

namespace game {

inline constexpr const char* kPlainDiodeModel = "1n4004";

// The LED menu's red, a deep one: see the menu's colours.
inline constexpr engine::Color kRedLedColour{0.8f, 0.04f, 0.04f, 1};

// The colour record an LED is placed with: red.
inline LedType templateLedType() {
    return {kRedLedColour, "redLed", std::nullopt, 1.7f, 2.2f};
}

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
    bool pathActive(int nodeAInitId, int nodeBInitId) const override;
    void resetAnimations() override;

    std::string modelName() const;
    // The LED's new colour record, shown by its behaviour when it has one.
    void setLedType(const LedType& type);
    // The solved voltage lies inside the LED's window: it conducts and lights.
    bool insideLedWindow() const { return insideLedWindowAt(voltage); }
    bool insideLedWindowAt(double volts) const {
        return ledType.minVoltage <= volts && volts <= ledType.maxVoltage;
    }

    NodeHandle positiveNode;
    NodeHandle negativeNode;
    // The plain diode burns above this current.
    float maxCurrent = 1;
    bool isLED = false;
    bool isNormalDiode = true;
    // The LED's colour, the solver model it is built on and the window of voltages in which it
    // lights; above the window it bursts.
    LedType ledType = templateLedType();

    LedBehaviour* led = nullptr;
    BurnBehaviour* simulationCommons = nullptr;
};

}  // namespace game
