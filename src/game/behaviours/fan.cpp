/*
 * Turns the voltage and current handed to react into blade spin on a scene body, or into a burn
 * effect and the damaged picture when the power is above maxPower. The blade's speed and angle
 * live in that body and are looked up by id at each use, with 0 reported when the lookup finds
 * none. start stores the blade's angle, which stopRotation later restores, so start has to run
 * first.
 */
#include "game/behaviours/fan.h"

#include <cmath>

#include "engine/app_log.h"

namespace game {

namespace {
// Below this the blade would seem to stand still, so a running fan always turns at least this
// fast (counter-clockwise, whatever the polarity).
constexpr float kMinimumSpin = 40.0f;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

Fan::Fan(const BehaviourContext& context, BehaviourHost& host) : SimulationCommons(context, host) {
    fanRigidBody_ = context.scene.bodies().add();
}

Fan::~Fan() {
    // The debug routine works on this object, so it is stopped before the body and the fan go
    // away.
    context().scene.routines().stop(templateCheck_);
    context().scene.bodies().remove(fanRigidBody_);
}

float Fan::angularVelocity() const {
    const engine::RotatingBody* body = context().scene.bodies().get(fanRigidBody_);
    return body ? body->angularVelocity : 0.0f;
}

float Fan::bladeRotation() const {
    const engine::RotatingBody* body = context().scene.bodies().get(fanRigidBody_);
    return body ? body->angleDegrees : 0.0f;
}

float Fan::spinFor(float power) const {
    // Linear in power: with the defaults, 1.5 of 3 gives 250 * 6.2831855 * 0.5, about 785, and
    // full power about 1571.
    return degreesPerSecond * kTwoPi * power / maxPower;
}

void Fan::react(float currentV, float currentI) {
    APP_LOG("currentV :" << currentV << "  currentI:" << currentI);
    const float power = std::abs(currentV * currentI);
    if (power > maxPower) {
        APP_LOG("blowing fan up");
        triggerBurnAnimation(EFFECT::ELECTRICITY_BALL);
        SimulationCommons::activateDamagedSprite(true);
        return;
    }
    // Positive voltage means clockwise, which the body takes as a negative velocity.
    rotateClockwise = currentV > 0;
    const float a = spinFor(power);
    const float directed = rotateClockwise ? -a : a;
    if (engine::RotatingBody* body = context().scene.bodies().get(fanRigidBody_)) {
        // With the defaults, a power of 0.05 gives about 26 and is raised to 40.
        body->angularVelocity = a < kMinimumSpin ? kMinimumSpin : directed;
    }
    APP_LOG("velosity:" << directed);
}

void Fan::stopRotation() {
    if (engine::RotatingBody* body = context().scene.bodies().get(fanRigidBody_)) {
        body->angularVelocity = 0;
        body->angleDegrees = fanInitialRotation_;
    }
    soundPlaying_ = false;
}

void Fan::resetAnimation() {
    stopRotation();
    SimulationCommons::activateDamagedSprite(false);
}

// Debug run: spins at the full-power speed for a frame, then shows the burn effect and damage.
engine::Routine Fan::templateCheck() {
    APP_LOG("angular velosity");
    const float a = spinFor(std::abs(maxPower));
    const float directed = rotateClockwise ? -a : a;
    if (engine::RotatingBody* body = context().scene.bodies().get(fanRigidBody_)) {
        body->angularVelocity = directed;
    }
    APP_LOG("velosity:" << directed);
    soundPlaying_ = true;
    co_await engine::nextFrame();
    triggerBurnAnimation(EFFECT::ELECTRICITY_BALL);
    SimulationCommons::activateDamagedSprite(true);
}

void Fan::start() {
    SimulationCommons::start();
    fanInitialRotation_ = bladeRotation();
    if (isDebug) templateCheck_ = context().scene.routines().start(templateCheck());
}

}  // namespace game
