#pragma once
// The overlays above everything: the notification panel and the loading ring.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_screen.h"
#include "game/simulation/value_text.h"

namespace frontend {

// The selected component's voltage and current, while the simulation shows them.
void drawReadout(UiKit& ui, const game::ValueText& readout, const ScreenTransform& transform);
void drawNotification(UiKit& ui, const game::NotificationScreen& screen, int pixelWidth);
// The ring is laid out by the core in screen pixels, origin bottom-left.
void drawLoading(UiKit& ui, const game::LoadingAnimation& loading, int pixelWidth, int pixelHeight);

}  // namespace frontend
