#pragma once
// Tells the player the attempts are used up. The board scene has no outcome dialog yet (it
// comes with the challenge screens and the rewarded advert that refills the counter), and a
// refused simulate tap must never pass in silence.
#include "game/notifications/notification_controller.h"
#include "game/toolbox/retry_counter.h"

namespace game {

class OutOfAttemptsNotice final : public GameOverScreen {
  public:
    explicit OutOfAttemptsNotice(NotificationController& notifications)
        : notifications_(notifications) {}
    void showGameOver(bool levelMode) override {
        notifications_.displayWarningMessage(
            levelMode ? "No attempts left for this level" : "No attempts left for this circuit",
            NotifyTime::LONG);
    }

  private:
    NotificationController& notifications_;
};

}  // namespace game
