#pragma once
// The home screen: challenges, new circuit, load circuit, my levels, help and quit. Each button
// raises its action; the canvas fades in when shown and is switched off once faded out.
#include <vector>
#include "engine/callback.h"
#include "engine/tweens.h"
#include "game/dialogs/ui_controls.h"
#include "game/input/fading_panel.h"

namespace game {

class MainMenu {
  public:
    static constexpr double kFadeSeconds = 0.3;

    // The game opens on this screen.
    explicit MainMenu(engine::Tweens& tweens);

    void show();
    void hide();
    void hideMenuDialog() { dialogPanelActive = false; }

    bool shown() const { return mainMenuCanvas.active; }

    Button challengesButton, newCircuitButton, loadCircuitButton, myLevelsButton, quitButton,
        helpButton;
    engine::Callback<> challengeAction, newCircuitAction, loadCircuitAction, myLevelsAction,
        quitAction, helpAction;

    FadingPanel mainMenuCanvas;
    bool dialogPanelActive = true;

  private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
