#include "game/behaviours/diode_led.h"

#include "engine/app_log.h"
#include "game/behaviours/number_text.h"

namespace game {

DiodeLed::DiodeLed(const BehaviourContext& context, BehaviourHost& host,
                   const CoreElement& diodeCore, LedType ledType)
    : SimulationCommons(context, host), diodeCore_(diodeCore) {
    ledSprite.visible = true;
    updateParams(ledType);
}

void DiodeLed::updateParams(const LedType& ledType) {
    host().setDefaultColor(ledType.color);
    ledSprite.color = ledType.color;
    light2D.color = ledType.color;
    ledType_ = ledType;
    showValueText();
}

void DiodeLed::showValueText() {
    host().setValueText(shortestText(ledType_.maxVoltage) + "v");
}

bool DiodeLed::refreshLED() {
    APP_LOG("is diodecore null:" << false);
    const double v = diodeCore_.voltage;
    if (ledType_.minVoltage <= v && v <= ledType_.maxVoltage) {
        onDetectElectron([this] { light2D.visible = true; });
        return true;
    }
    if (v > ledType_.maxVoltage) {
        activateDamagedSprite(true);
        // An overdriven LED always goes up in smoke, whatever its own burn effect is.
        triggerBurnAnimation(EFFECT::EXPLOSION_SMOKE_TEXT);
        return false;
    }
    light2D.visible = false;
    return false;
}

bool DiodeLed::isActive() const {
    const double v = diodeCore_.voltage;
    return ledType_.minVoltage <= v && v <= ledType_.maxVoltage;
}

void DiodeLed::resetAnimation() {
    light2D.visible = false;
    activateDamagedSprite(false, ledType_.color);
}

void DiodeLed::start() {
    light2D.visible = false;
    showValueText();
    SimulationCommons::start();
}

}  // namespace game
