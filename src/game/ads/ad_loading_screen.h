#pragma once
// The overlay shown while a rewarded advert is being fetched. The front end draws it while
// `canvasActive`.
#include <vector>
#include "engine/callback.h"

namespace game {

class AdLoadingScreen {
  public:
    bool canvasActive = true;

    // Scene start: hidden, and hidden again whenever the advert handler asks.
    void start(engine::Callback<>& hideLoadingAction);
    void show() { canvasActive = true; }
    void hide() { canvasActive = false; }

  private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
