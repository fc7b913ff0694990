#pragma once
// The LED colour menu as the board editor sees it: it reports the picked colour as a raw
// record (no button) through onLedColorChangeAction.
#include "engine/callback.h"
#include "game/common/led_type.h"

namespace game {

class LedColorDialog {
  public:
    virtual ~LedColorDialog() = default;

    virtual void show() = 0;

    engine::Callback<const LedType&> onLedColorChangeAction;
};

}  // namespace game
