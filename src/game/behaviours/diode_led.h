#pragma once
// The LED: lit when its voltage lies inside its colour's window, burst in smoke above it, dark
// below it. The simulation says when.
#include "game/behaviours/simulation_commons.h"
#include "game/cores/diode_core.h"

namespace game {

class DiodeLed final : public SimulationCommons, public LedBehaviour {
  public:
    // The core is the LED's own, which outlives the behaviour and holds its colour record.
    DiodeLed(const BehaviourContext& context, BehaviourHost& host, const DiodeCore& diodeCore);

    SpriteState ledSprite;
    SpriteState light2D;

    const LedType& ledType() const { return diodeCore_.ledType; }
    void updateParams(const LedType& ledType) override;
    void showLit() { light2D.visible = true; }
    // An overdriven LED always goes up in smoke, whatever its own burn effect is.
    void showBurst();
    void resetAnimation() override;
    void start() override;

    bool lit() const { return light2D.visible; }
    bool burst() const { return damagedSprite.visible; }

    using SimulationCommons::activateDamagedSprite;

  private:
    void showValueText();

    const DiodeCore& diodeCore_;
};

}  // namespace game
