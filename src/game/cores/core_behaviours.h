#pragma once
// The visible behaviours a core drives. The behaviours implement these. A core without its
// behaviour still solves, conducts as its own values say, and shows nothing.
#include "game/common/led_type.h"

namespace game {

class ResistorBandsBehaviour {
  public:
    virtual ~ResistorBandsBehaviour() = default;
    virtual void setColors(float ohms) = 0;
    virtual void activateDamagedSprite(bool shown) = 0;
};

class FanBehaviour {
  public:
    virtual ~FanBehaviour() = default;
    // Spins at a speed that follows the power, or blows up above powerLimit().
    virtual void react(float voltage, float current) = 0;
    // Watts above which the fan blows.
    virtual float powerLimit() const = 0;
    virtual void stopRotation() = 0;
    virtual void activateDamagedSprite(bool shown) = 0;
};

class LedBehaviour {
  public:
    virtual ~LedBehaviour() = default;
    // Shows the core's new colour record.
    virtual void updateParams(const LedType& ledType) = 0;
    virtual void resetAnimation() = 0;
};

// The plain diode's burn and damaged picture.
class BurnBehaviour {
  public:
    virtual ~BurnBehaviour() = default;
    // Spawns the burn effect and shows the damaged picture.
    virtual void triggerDefaultBurnAnimation() = 0;
    virtual void activateDamagedSprite(bool shown) = 0;
};

}  // namespace game
