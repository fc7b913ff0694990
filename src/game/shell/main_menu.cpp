#include "game/shell/main_menu.h"

namespace game {

void MainMenu::start() {
    mainMenuCanvas.set(true, 1);
    challengesButton.onClick.subscribe([this] { challengeAction.raise(); });
    newCircuitButton.onClick.subscribe([this] { newCircuitAction.raise(); });
    loadCircuitButton.onClick.subscribe([this] { loadCircuitAction.raise(); });
    quitButton.onClick.subscribe([this] { quitAction.raise(); });
    helpButton.onClick.subscribe([this] { helpAction.raise(); });
}

void MainMenu::show() {
    dialogPanelActive = true;
    mainMenuCanvas.fadeIn(kFadeSeconds);
}

void MainMenu::hide() {
    mainMenuCanvas.hide(kFadeSeconds);
}

}  // namespace game
