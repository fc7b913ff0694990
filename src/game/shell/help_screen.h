#pragma once
// The help dialog. Its two buttons open the tutorial videos when the build has links for them;
// a build without links shows the dialog's own two pages instead, one per button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/dialog.h"

namespace game {

// About is the web page's only: what it links in and under which terms.
enum class HelpPage : std::uint8_t { Controls, Simulation, About };

class HelpScreen final : public Dialog {
  public:
    HelpScreen(engine::Scene& scene, DialogStack& stack);

    void show() { open(); }

    Button controlsVideoButton, simulationVideoButton;
    // Deployment settings; empty when the build has no video.
    std::string controlsVideoUrl, simulateVideoUrl;
    // The platform's open-link operation.
    std::function<void(const std::string&)> openLink;

    HelpPage page = HelpPage::Controls;

  private:
    void openOrShow(const std::string& url, HelpPage ownPage);
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
