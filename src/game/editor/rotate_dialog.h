#pragma once
// The rotate menu as the board editor sees it: it reports +90 (counter-clockwise) or -90
// degrees through onRotateAction.
#include "engine/callback.h"

namespace game {

class RotateDialog {
  public:
    virtual ~RotateDialog() = default;

    virtual void show() = 0;

    engine::Callback<float> onRotateAction;  // degrees
};

}  // namespace game
