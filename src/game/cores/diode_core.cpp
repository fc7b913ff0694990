#include "game/cores/diode_core.h"

namespace game {

std::string DiodeCore::modelName() const {
    if (!isLED) return kPlainDiodeModel;
    return led ? led->ledType().diodeName : kTemplateLedModel;
}

SolverEntity DiodeCore::buildCircuitElement(int gndId) {
    DiodeEntity entity{entityNameText(), solverNodeName(positiveNode, gndId, 'p'),
                       solverNodeName(negativeNode, gndId, 'n'), modelName()};
    logBuilt(entity.anode, entity.cathode);
    return entity;
}

void DiodeCore::refreshExports() {
    readExports();
    if (isLED) {
        if (led) led->refreshLED();
    } else if (maxCurrent < static_cast<float>(current) && simulationCommons) {
        simulationCommons->triggerDefaultBurnAnimation();
    }
}

bool DiodeCore::pathActive(int, int) const {
    if (current == 0.0) return false;
    if (isLED) return led && led->isActive();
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
