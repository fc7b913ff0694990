/*
 * Turns the overlay off at start, since canvasActive begins true, and again on each callback.
 */
#include "game/ads/ad_loading_screen.h"

namespace game {

void AdLoadingScreen::start(engine::Callback<>& hideLoadingAction) {
    hide();
    subscriptions_.push_back(hideLoadingAction.subscribe([this] { hide(); }));
}

}  // namespace game
