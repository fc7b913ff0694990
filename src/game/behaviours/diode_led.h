#pragma once
// The LED: lights when the first electron reaches it inside its colour's voltage window,
// bursts at once above the window, stays dark below it.
#include "game/behaviours/simulation_commons.h"
#include "game/cores/core_element.h"

namespace game {

class DiodeLed final : public SimulationCommons, public LedBehaviour {
  public:
    // The core is the LED's own, which outlives the behaviour.
    DiodeLed(const BehaviourContext& context, BehaviourHost& host, const CoreElement& diodeCore,
             LedType ledType);

    SpriteState ledSprite;
    SpriteState light2D;

    const LedType& ledType() const override { return ledType_; }
    void updateParams(const LedType& ledType) override;
    bool refreshLED() override;
    bool isActive() const override;
    void resetAnimation() override;
    void start() override;

    bool lit() const { return light2D.visible; }
    bool burst() const { return damagedSprite.visible; }

    using SimulationCommons::activateDamagedSprite;

  private:
    void showValueText();

    const CoreElement& diodeCore_;
    LedType ledType_;
};

}  // namespace game
