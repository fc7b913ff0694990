#pragma once
// Catches pointer releases on the empty area behind a pop-up panel, so a tap beside the panel's
// buttons can close it.
#include "engine/app_log.h"
#include "engine/callback.h"

namespace game {

struct BackgroundTouchListner {
    engine::Callback<> onPointerUpAction;

    void OnPointerUp() {
        APP_LOG("BackgroundTouchListner OnPointerUp");
        onPointerUpAction.raise();
    }
};

}  // namespace game
