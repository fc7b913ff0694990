#pragma once
// The plain diode: its core burns it when the current passes the diode's limit.
#include "game/behaviours/simulation_commons.h"

namespace game {

class DiodeNormal final : public SimulationCommons {
  public:
    using SimulationCommons::SimulationCommons;

    bool burnt() const { return damagedSprite.visible; }
};

}  // namespace game
