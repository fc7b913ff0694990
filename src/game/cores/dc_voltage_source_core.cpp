/*
 * Builds a battery's solver entities: an ideal source alone, or a source and a series resistor
 * that meet at an extra inner node.
 */
#include "game/cores/dc_voltage_source_core.h"

namespace game {

SolverEntity DCVoltageSourceCore::buildCircuitElement(int gndId) {
    VoltageSourceEntity entity{entityNameText(), solverNodeName(positiveNode, gndId, 'p'),
                               solverNodeName(negativeNode, gndId, 'n'), nominalVoltage};
    logBuilt(entity.positiveNode, entity.negativeNode);
    return entity;
}

std::vector<SolverEntity> DCVoltageSourceCore::buildWithInternalResistance(int gndId, double ohms) {
    // The prefix keeps this node apart from the numeric net names; element 7 gets "b7".
    const std::string inner = "b" + entityNameText();
    const std::string negative = solverNodeName(negativeNode, gndId, 'n');
    VoltageSourceEntity source{entityNameText(), solverNodeName(positiveNode, gndId, 'p'), inner,
                               nominalVoltage};
    logBuilt(source.positiveNode, negative);
    // At 1.5 V, 1 ohm and 0.1 A delivered, the outer terminals see 1.4 V.
    return {source, ResistorEntity{entityNameText() + "_internal", inner, negative, ohms}};
}

}  // namespace game
