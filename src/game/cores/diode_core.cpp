/*
 * Builds the diode's solver entity and judges from the solved values whether it conducts, with
 * separate rules for LED and plain diode.
 */
#include "game/cores/diode_core.h"

namespace game {

std::string DiodeCore::modelName() const {
    return isLED ? ledType.diodeName : kPlainDiodeModel;
}

void DiodeCore::setLedType(const LedType& type) {
    ledType = type;
    // The core keeps the record even without a behaviour to show it.
    if (led) led->updateParams(ledType);
}

SolverEntity DiodeCore::buildCircuitElement(int gndId) {
    DiodeEntity entity{entityNameText(), solverNodeName(positiveNode, gndId, 'p'),
                       solverNodeName(negativeNode, gndId, 'n'), modelName()};
    logBuilt(entity.anode, entity.cathode);
    return entity;
}

bool DiodeCore::pathActive(int, int) const {
    if (current == 0.0) return false;
    if (isLED) return insideLedWindow();
    // With maxCurrent 1, 0.75 V at 0.5 A is active, at 1.2 A not.
    return voltage >= 0.7 && current <= maxCurrent;
}

void DiodeCore::resetAnimations() {
    if (isLED) {
        if (led) led->resetAnimation();
    } else if (isNormalDiode && simulationCommons) {
        simulationCommons->activateDamagedSprite(false);
    }
}

}  // namespace game
