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
// The ring's radius in pixels: a fifth of the window's height, a tenth in the compact layout.
float loadingRingRadius(game::RingLayout layout, int pixelHeight);
// The ring turns around the window's middle.
void drawLoading(UiKit& ui, const game::LoadingAnimation& loading, int pixelWidth, int pixelHeight);

}  // namespace frontend
