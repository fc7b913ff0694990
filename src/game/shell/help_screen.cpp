/*
 * Wires each help button to one choice: open its video link, or turn the dialog to the page that
 * covers the same subject.
 */
#include "game/shell/help_screen.h"

namespace game {

HelpScreen::HelpScreen(engine::Scene& scene, DialogStack& stack)
    : Dialog(scene, stack, DialogId::Help) {
    subscriptions_.push_back(controlsVideoButton.onClick.subscribe(
        [this] { openOrShow(controlsVideoUrl, HelpPage::Controls); }));
    subscriptions_.push_back(simulationVideoButton.onClick.subscribe(
        [this] { openOrShow(simulateVideoUrl, HelpPage::Simulation); }));
}

void HelpScreen::openOrShow(const std::string& url, HelpPage ownPage) {
    // A link needs both an address and an openLink operation; lacking either, the page is shown.
    if (!url.empty() && openLink) {
        openLink(url);
    } else {
        page = ownPage;
    }
}

}  // namespace game
