/*
 * Turns the diode core's voltage into the LED's look. refreshLED() picks one of three outcomes: a
 * light that waits for an electron, an immediate burst, or darkness. The colour record is read
 * through the core each time, so no copy here can go stale.
 */
#include "game/behaviours/diode_led.h"

#include "engine/app_log.h"
#include "game/behaviours/number_text.h"

namespace game {

DiodeLed::DiodeLed(const BehaviourContext& context, BehaviourHost& host, const DiodeCore& diodeCore)
    : SimulationCommons(context, host), diodeCore_(diodeCore) {
    ledSprite.visible = true;
    updateParams(diodeCore.ledType);
}

// The colours come from the argument but the voltage text from the core's record, so the core
// should already hold the same type.
void DiodeLed::updateParams(const LedType& ledType) {
    host().setDefaultColor(ledType.color);
    ledSprite.color = ledType.color;
    light2D.color = ledType.color;
    showValueText();
}

void DiodeLed::showValueText() {
    host().setValueText(shortestText(ledType().maxVoltage) + "v");
}

bool DiodeLed::refreshLED() {
    APP_LOG("is diodecore null:" << false);
    if (diodeCore_.insideLedWindow()) {
        onDetectElectron([this] { light2D.visible = true; });
        // True means the voltage is inside the window; the light itself comes on in the callback
        // above.
        return true;
    }
    if (diodeCore_.voltage > ledType().maxVoltage) {
        activateDamagedSprite(true);
        // An overdriven LED always goes up in smoke, whatever its own burn effect is.
        triggerBurnAnimation(EFFECT::EXPLOSION_SMOKE_TEXT);
        return false;
    }
    light2D.visible = false;
    return false;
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
