#include "game/cores/dc_voltage_source_core.h"

namespace game {

SolverEntity DCVoltageSourceCore::buildCircuitElement(int gndId) {
    VoltageSourceEntity entity{entityNameText(), solverNodeName(positiveNode, gndId, 'p'),
                               solverNodeName(negativeNode, gndId, 'n'), nominalVoltage};
    logBuilt(entity.positiveNode, entity.negativeNode);
    return entity;
}

}  // namespace game
