/*
 * Declares the fan as a SimulationCommons that adds a spinning body. The public fields are its
 * settings, and react reads them on each call, so a change takes effect at the next one; react
 * also overwrites rotateClockwise from the voltage's sign.
 */
#pragma once
// The fan: spins at a speed that follows its power, or blows up above its rated power. The
// simulation says when.
#include "engine/bodies.h"
#include "game/behaviours/simulation_commons.h"

namespace game {

class Fan final : public SimulationCommons, public FanBehaviour {
  public:
    Fan(const BehaviourContext& context, BehaviourHost& host);
    ~Fan() override;

    SpriteState motorSprite{true, {1, 1, 1, 1}};
    float degreesPerSecond = 250;
    bool rotateClockwise = true;
    float maxPower = 3;

    void react(float currentV, float currentI) override;
    float powerLimit() const override { return maxPower; }
    // Needs both voltage and current to be nonzero; the sign does not matter.
    static bool canBeActivated(float currentV, float currentI) {
        return currentV * currentI != 0.0f;
    }
    void stopRotation() override;
    void resetAnimation();
    // This declaration hides the base overload that takes a colour from callers holding a Fan.
    void activateDamagedSprite(bool status) override {
        SimulationCommons::activateDamagedSprite(status);
    }
    void start() override;

    bool blown() const { return damagedSprite.visible; }
    bool soundPlaying() const { return soundPlaying_; }
    float angularVelocity() const;
    float bladeRotation() const;

  private:
    float spinFor(float power) const;
    engine::Routine templateCheck();

    engine::BodyId fanRigidBody_;
    float fanInitialRotation_ = 0;
    bool soundPlaying_ = false;
    engine::RoutineId templateCheck_;
};

}  // namespace game
