#pragma once
// The shared part of the LED, plain diode and fan behaviours: the damaged picture, burn
// effects, and waiting for the first electron to reach the component.
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines.h"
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
    // Runs the action on the first frame, within 5 s, that an electron covers the component, or
    // at the end of those 5 s if none has (unless the run has ended meanwhile).
    void onDetectElectron(std::function<void()> action);

    virtual void start();

    // Detections still waiting (ended ones are dropped when a new one starts).
    std::size_t pendingDetections() const;

  protected:
    const BehaviourContext& context() const { return context_; }
    BehaviourHost& host() const { return host_; }
    engine::Routine detectElectron(std::function<void()> action, std::uint64_t run);

  private:
    BehaviourContext context_;
    BehaviourHost& host_;
    engine::TweenId fade_;
    std::vector<engine::RoutineId> detections_;
};

}  // namespace game
