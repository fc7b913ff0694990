/*
 * Makes the session's camera the global one for as long as the session lives, and starts the
 * composed pieces once the pixel size is known.
 */
#include "frontend/core_session.h"

#include "game/util/util.h"

namespace frontend {

CoreSession::CoreSession(bool touchMode) {
    input.mobileMode = touchMode;
    game::Util::mainCamera = &mainCamera;
}

// The global pointer is cleared only while it still points here, so destroying an older session
// leaves a newer one's camera in place.
CoreSession::~CoreSession() {
    if (game::Util::mainCamera == &mainCamera) game::Util::mainCamera = nullptr;
}

void CoreSession::start(int pixelWidth, int pixelHeight) {
    mainCamera.screenWidth = static_cast<float>(pixelWidth);
    mainCamera.screenHeight = static_cast<float>(pixelHeight);
    loading.screenHeight = pixelHeight;
    loading.centerPos = {static_cast<float>(pixelWidth) * 0.5f, static_cast<float>(pixelHeight) * 0.5f, 0};
    notificationScreen.start();
    loading.start();
    input.start();
    camera.start(boardArea);
    toolbox.start();
    toolbox.enableSandboxMode();
    resistanceMenu.start();
    ledMenu.start();
    rotateMenu.start();
}

}  // namespace frontend
