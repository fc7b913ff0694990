#pragma once
// The one place every subsystem sends a message for the player.
#include <string>

#include "engine/callback.h"
#include "game/notifications/notification_screen.h"
#include "game/notifications/notify_time.h"

namespace game {

class NotificationController {
  public:
    explicit NotificationController(NotificationScreen& screen) : notificationScreen(screen) {}

    void displayWarningMessage(const std::string& message, NotifyTime notifyTime);

    // Raised for every message shown, so tools and tests can record what the player was told.
    engine::Callback<const std::string&, NotifyTime> onMessage;

    NotificationScreen& notificationScreen;
};

}  // namespace game
