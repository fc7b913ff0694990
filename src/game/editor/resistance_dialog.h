#pragma once
// The resistance menu as the board editor sees it: opened on a resistor-core element, it
// reports the chosen value through onConfirmAction.
#include "engine/callback.h"
#include "game/common/board_handles.h"

namespace game {

class ResistanceDialog {
  public:
    virtual ~ResistanceDialog() = default;

    // presentResistance is the element core's value in ohms, shown when the menu opens.
    virtual void show(ElementHandle element, float presentResistance) = 0;

    engine::Callback<float> onConfirmAction;  // ohms
};

}  // namespace game
