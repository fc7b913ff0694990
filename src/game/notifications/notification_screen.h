#pragma once
// The notification panel: a text that shows at full strength and fades out linearly over its
// display time. The front end draws `text()` on the panel at `alpha()` while `active()`.
#include <string>

#include "engine/routines.h"

namespace engine {
class Scene;
}

namespace game {

class NotificationScreen {
  public:
    explicit NotificationScreen(engine::Scene& scene) : scene_(scene) {}
    ~NotificationScreen();
    NotificationScreen(const NotificationScreen&) = delete;
    NotificationScreen& operator=(const NotificationScreen&) = delete;

    // Scene start: the panel starts transparent and inactive.
    void start();

    // A new message replaces the one on screen and gets its own full display time.
    void showNotification(const std::string& message, float seconds);

    const std::string& text() const { return text_; }
    float alpha() const { return alpha_; }
    bool active() const { return active_; }

  private:
    engine::Routine fade(std::string message, float seconds);

    engine::Scene& scene_;
    engine::RoutineId fadeRoutine_;
    std::string text_;
    float alpha_ = 0;
    bool active_ = false;
};

}  // namespace game
