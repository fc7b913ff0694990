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
// Where the notification panel goes: its top edge at `top`, or, with a band height, centred in
// the band that starts there.
struct NotificationSlot {
    float top = 0;
    float bandHeight = 0;
};
// Long messages are broken into lines that fit the window.
void drawNotification(UiKit& ui, const game::NotificationScreen& screen, int pixelWidth,
                      NotificationSlot slot);
// The ring is laid out by the core in screen pixels, origin bottom-left.
void drawLoading(UiKit& ui, const game::LoadingAnimation& loading, int pixelWidth, int pixelHeight);

}  // namespace frontend
