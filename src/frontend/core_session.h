#pragma once
// The core pieces the front end draws, composed into one scene. A stand-in for the game's own
// session composition until that exists; it wires nothing the core does not already expose.
#include "engine/scene.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_controller.h"
#include "game/notifications/notification_screen.h"

namespace frontend {

struct CoreSession {
    CoreSession();
    // Scene start, once the window's pixel height is known (the loading ring scales with it).
    void start(int pixelWidth, int pixelHeight);

    engine::Scene scene;
    game::NotificationScreen notificationScreen{scene};
    game::NotificationController notifications{notificationScreen};
    game::LoadingAnimation loading{scene};
};

}  // namespace frontend
