/*
 * Turns an LED's colour record into its colours and voltage text, and its state into a light, a
 * burst or neither.
 */
#include "game/behaviours/diode_led.h"

#include "game/behaviours/number_text.h"

namespace game {

DiodeLed::DiodeLed(const BehaviourContext& context, BehaviourHost& host, const DiodeCore& diodeCore)
    : SimulationCommons(context, host), diodeCore_(diodeCore) {
    ledSprite.visible = true;
    updateParams(diodeCore.ledType);
}

// The colours come from the argument but the text from the core's own record, so the core must
// already hold the new record.
void DiodeLed::updateParams(const LedType& ledType) {
    host().setDefaultColor(ledType.color);
    ledSprite.color = ledType.color;
    light2D.color = ledType.color;
    showValueText();
}

void DiodeLed::showValueText() {
    host().setValueText(shortestText(ledType().maxVoltage) + " V");
}

void DiodeLed::showBurst() {
    // The light goes off so that lit() is false for a burst LED.
    light2D.visible = false;
    activateDamagedSprite(true);
    triggerBurnAnimation(EFFECT::EXPLOSION_SMOKE_TEXT);
}

void DiodeLed::resetAnimation() {
    light2D.visible = false;
    activateDamagedSprite(false, ledType().color);
}

void DiodeLed::start() {
    light2D.visible = false;
    showValueText();
    SimulationCommons::start();
}

}  // namespace game
