#pragma once
// The overlays above everything: the notification panel and the loading ring.
#include "frontend/ui_kit.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_screen.h"

namespace frontend {

void drawNotification(UiKit& ui, const game::NotificationScreen& screen, int pixelWidth);
// The ring is laid out by the core in screen pixels, origin bottom-left.
void drawLoading(UiKit& ui, const game::LoadingAnimation& loading, int pixelWidth, int pixelHeight);

}  // namespace frontend
