#pragma once
// The shared part of the LED, plain diode and fan behaviours: the damaged picture and burn
// effects. When each is shown is the simulation's to decide.
#include "engine/tweens.h"
#include "game/behaviours/behaviour_context.h"
#include "game/behaviours/effect.h"
#include "game/cores/core_behaviours.h"

namespace game {

class SimulationCommons : public BurnBehaviour {
  public:
    SimulationCommons(const BehaviourContext& context, BehaviourHost& host);
    SimulationCommons(const SimulationCommons&) = delete;
    SimulationCommons& operator=(const SimulationCommons&) = delete;
    ~SimulationCommons() override;

    SpriteState damagedSprite;
    EFFECT burnEffect = EFFECT::HIT_RED;
    int animationScale = 1;
    bool isDebug = false;

    // Shown: fades in from transparent white over 1 s.
    void activateDamagedSprite(bool status) override;
    // Shown: fades in from the given colour, transparent, over 1 s.
    void activateDamagedSprite(bool status, engine::Color originalColor);
    void triggerBurnAnimation(EFFECT effect);
    void triggerDefaultBurnAnimation() override;
    void resetSprites() { activateDamagedSprite(false); }

    virtual void start();

  protected:
    const BehaviourContext& context() const { return context_; }
    BehaviourHost& host() const { return host_; }

  private:
    BehaviourContext context_;
    BehaviourHost& host_;
    engine::TweenId fade_;
};

}  // namespace game
