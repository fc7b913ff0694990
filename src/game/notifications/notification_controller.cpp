/*
 * Passes each message to the screen, then raises onMessage, also for a repeat the screen does not
 * queue.
 */
#include "game/notifications/notification_controller.h"

namespace game {

void NotificationController::displayWarningMessage(const std::string& message,
                                                   NotifyTime notifyTime) {
    notificationScreen.showNotification(message, toSeconds(notifyTime));
    onMessage.raise(message, notifyTime);
}

}  // namespace game
