#pragma once
// Touch mode's own controls: the move-screen button, held while a second finger pans, and the
// zoom slider it brings up.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/input/touch_controller.h"

namespace frontend {

void layoutTouchControls(UiKit& ui, game::touchController& router,
                         const ScreenTransform& transform);

}  // namespace frontend
