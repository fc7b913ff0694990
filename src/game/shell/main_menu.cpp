/*
 * Forwards each home button's click to the matching action and fades the canvas in and out. The
 * subscriptions are made once, in the constructor, and capture this object, so it must stay at one
 * address.
 */
#include "game/shell/main_menu.h"

namespace game {

MainMenu::MainMenu(engine::Tweens& tweens) : mainMenuCanvas(tweens) {
    mainMenuCanvas.set(true, 1);
    subscriptions_.push_back(
        challengesButton.onClick.subscribe([this] { challengeAction.raise(); }));
    subscriptions_.push_back(
        newCircuitButton.onClick.subscribe([this] { newCircuitAction.raise(); }));
    subscriptions_.push_back(
        loadCircuitButton.onClick.subscribe([this] { loadCircuitAction.raise(); }));
    subscriptions_.push_back(myLevelsButton.onClick.subscribe([this] { myLevelsAction.raise(); }));
    subscriptions_.push_back(quitButton.onClick.subscribe([this] { quitAction.raise(); }));
    subscriptions_.push_back(helpButton.onClick.subscribe([this] { helpAction.raise(); }));
}

void MainMenu::show() {
    // hideMenuDialog() may have switched the dialog part off; hide() leaves it alone, so it is
    // switched on again here.
    dialogPanelActive = true;
    mainMenuCanvas.fadeIn(kFadeSeconds);
}

void MainMenu::hide() {
    mainMenuCanvas.hide(kFadeSeconds);
}

}  // namespace game
