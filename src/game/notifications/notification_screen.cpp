/*
 * Shows messages one after another: showNotification() queues a text, startNext() takes the front
 * one and starts fade(), and fade() calls startNext() again when its time is up. While active_ is
 * set the panel is taken, so showNotification() only queues.
 */
#include "game/notifications/notification_screen.h"

#include <algorithm>

#include "engine/scene.h"

namespace game {

NotificationScreen::~NotificationScreen() {
    scene_.routines().stop(fadeRoutine_);
}

void NotificationScreen::showNotification(const std::string& message, float seconds) {
    const bool repeated = (active_ && text_ == message) ||
                          std::any_of(queue_.begin(), queue_.end(), [&](const Message& waiting) {
                              return waiting.text == message;
                          });
    if (repeated) return;
    queue_.push_back({message, seconds});
    if (!active_) startNext();
}

void NotificationScreen::startNext() {
    if (queue_.empty()) return;
    Message next = std::move(queue_.front());
    queue_.pop_front();
    active_ = true;
    fadeRoutine_ = scene_.routines().start(fade(std::move(next.text), next.seconds));
}

engine::Routine NotificationScreen::fade(std::string message, float seconds) {
    float t = 0;
    text_ = std::move(message);
    alpha_ = 1;
    // Zero seconds skips the loop, and the message ends without waiting for a frame.
    while (t < seconds) {
        alpha_ = 1 - std::clamp(t / seconds, 0.0f, 1.0f);
        t += static_cast<float>(scene_.clock().deltaTime());
        co_await engine::endOfFrame();
    }
    active_ = false;
    // Cleared before startNext(), which stores the next fade's id here.
    fadeRoutine_ = {};
    startNext();
}

}  // namespace game
