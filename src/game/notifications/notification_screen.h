#pragma once
// The notification panel: a text that shows at full strength and fades out linearly over its
// display time. The front end draws `text()` on the panel at `alpha()` while `active()`.
// Messages take turns: one that arrives while another shows waits for it, so a warning is
// never wiped by the next message before it could be read.
#include <deque>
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

    // A message shows at once when the panel is free, else after those before it, each for its
    // own full time. The same text already showing or waiting is not queued again.
    void showNotification(const std::string& message, float seconds);
    std::size_t waiting() const { return queue_.size(); }

    const std::string& text() const { return text_; }
    float alpha() const { return alpha_; }
    bool active() const { return active_; }

  private:
    struct Message {
        std::string text;
        float seconds;
    };
    engine::Routine fade(std::string message, float seconds);
    void startNext();

    engine::Scene& scene_;
    engine::RoutineId fadeRoutine_;
    std::string text_;
    float alpha_ = 0;
    bool active_ = false;
    std::deque<Message> queue_;
};

}  // namespace game
