/*
 * Gives the solver a resistance between two nodes and, for a plain resistor, passes each new value
 * on to its bands and value text.
 */
#include "game/cores/resistor_core.h"

#include "game/cores/resistance_text.h"

namespace game {

SolverEntity ResistorCore::buildCircuitElement(int gndId) {
    ResistorEntity entity{entityNameText(), solverNodeName(nodeA, gndId, 'a'),
                          solverNodeName(nodeB, gndId, 'b'), resistance};
    logBuilt(entity.nodeA, entity.nodeB);
    return entity;
}

bool ResistorCore::pathActive(int, int) const {
    if (isFan) return static_cast<float>(voltage) * static_cast<float>(current) != 0.0f;
    return current != 0.0;
}

void ResistorCore::setResistance(int, int, float value) {
    resistance = value;
    // Other kinds store the value but leave bands and text untouched.
    if (!isAResistor) return;
    if (resistorColorSetter) resistorColorSetter->setColors(value);
    owner().setValueText(resistanceText(value));
}

// Current squared times resistance: 0.5 through 220 ohms gives 55.
double ResistorCore::getPower(int, int) const {
    return current * current * resistance;
}

void ResistorCore::resetAnimations() {
    if (isFan) {
        if (fan) {
            fan->stopRotation();
            fan->activateDamagedSprite(false);
        }
    } else if (isAResistor && resistorColorSetter) {
        resistorColorSetter->activateDamagedSprite(false);
    }
}

// Sends the stored value through setResistance so bands and text match it from the start.
void ResistorCore::start() {
    if (isAResistor) setResistance(0, 0, resistance);
}

}  // namespace game
