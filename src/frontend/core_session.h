#pragma once
// The core pieces the front end draws, composed into one scene. A stand-in for the game's own
// session composition until that exists; it wires only what the core already exposes.
#include "engine/camera.h"
#include "engine/scene.h"
#include "game/input/camera_controller.h"
#include "game/input/touch_controller.h"
#include "game/menus/led_menu.h"
#include "game/menus/resistance_menu.h"
#include "game/menus/rotate_menu.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_controller.h"
#include "game/notifications/notification_screen.h"
#include "game/toolbox/tool_box_controller.h"

namespace frontend {

struct CoreSession {
    explicit CoreSession(bool touchMode = false);
    ~CoreSession();
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;
    // Scene start, once the window's pixel size is known (the loading ring scales with it).
    void start(int pixelWidth, int pixelHeight);

    engine::Scene scene;
    engine::OrthoCamera mainCamera;
    game::BoardArea boardArea;
    game::NotificationScreen notificationScreen{scene};
    game::NotificationController notifications{notificationScreen};
    game::LoadingAnimation loading{scene};
    game::touchController input;
    game::CameraController camera{scene, input, mainCamera};
    game::ToolBoxController toolbox{scene, false};
    game::ResistanceMenu resistanceMenu{scene};
    game::LedMenu ledMenu{scene.tweens()};
    game::RotateMenu rotateMenu{scene.tweens()};
};

}  // namespace frontend
