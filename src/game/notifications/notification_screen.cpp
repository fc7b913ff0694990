#include "game/notifications/notification_screen.h"

#include <algorithm>

#include "engine/scene.h"

namespace game {

NotificationScreen::~NotificationScreen() {
    scene_.routines().stop(fadeRoutine_);
}

void NotificationScreen::start() {
    alpha_ = 0;
    active_ = false;
}

void NotificationScreen::showNotification(const std::string& message, float seconds) {
    // Only one fade may own the panel: an older one ending would otherwise hide the new text
    // before its time.
    scene_.routines().stop(fadeRoutine_);
    active_ = true;
    fadeRoutine_ = scene_.routines().start(fade(message, seconds));
}

engine::Routine NotificationScreen::fade(std::string message, float seconds) {
    float t = 0;
    text_ = std::move(message);
    alpha_ = 1;
    while (t < seconds) {
        alpha_ = 1 - std::clamp(t / seconds, 0.0f, 1.0f);
        t += static_cast<float>(scene_.clock().deltaTime());
        co_await engine::endOfFrame();
    }
    active_ = false;
    fadeRoutine_ = {};
}

}  // namespace game
