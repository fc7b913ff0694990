/*
 * Shows or hides the damaged picture and spawns burn effects at the host's position. One tween id,
 * fade_, follows the current fade: each change of the picture kills it first, and so does the
 * destructor.
 */
#include "game/behaviours/simulation_commons.h"

namespace game {

namespace {
constexpr double kDamageFadeSeconds = 1.0;
}  // namespace

SimulationCommons::SimulationCommons(const BehaviourContext& context, BehaviourHost& host)
    : context_(context), host_(host) {}

SimulationCommons::~SimulationCommons() {
    context_.scene.tweens().kill(fade_);
}

void SimulationCommons::activateDamagedSprite(bool status) {
    activateDamagedSprite(status, {1, 1, 1, 1});
}

void SimulationCommons::activateDamagedSprite(bool status, engine::Color originalColor) {
    // Killing first keeps an earlier fade from running on beside the new one or after the picture
    // is hidden.
    context_.scene.tweens().kill(fade_);
    fade_ = {};
    damagedSprite.visible = status;
    if (!status) return;
    damagedSprite.color = originalColor;
    // Any alpha in the given colour is dropped: {1, 1, 1, 1} starts as {1, 1, 1, 0}.
    damagedSprite.color.a = 0;
    fade_ = context_.scene.tweens().fade(damagedSprite.color.a, 1.0f, kDamageFadeSeconds);
}

void SimulationCommons::triggerBurnAnimation(EFFECT effect) {
    context_.effects.spawnEffect(host_.position(), animationScale, effect);
}

void SimulationCommons::triggerDefaultBurnAnimation() {
    triggerBurnAnimation(burnEffect);
    activateDamagedSprite(true);
}

void SimulationCommons::start() {
    if (!isDebug) return;
    triggerBurnAnimation(burnEffect);
    activateDamagedSprite(true);
}

}  // namespace game
