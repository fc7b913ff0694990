#include "game/ads/ad_loading_screen.h"

namespace game {

void AdLoadingScreen::start(engine::Callback<>& hideLoadingAction) {
    hide();
    hideLoadingAction.subscribe([this] { hide(); });
}

}  // namespace game
