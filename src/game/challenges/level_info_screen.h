#pragma once
// The level editor's detail dialog: the open level's number, instructions and mode switches.
// Confirming saves the board as that level (a new number saves a copy and keeps the old
// level); the load button opens the level with the typed number.
#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/common/text_limits.h"
#include "game/dialogs/dialog.h"
#include "game/input/toggle.h"
#include "game/save/level.h"

namespace game {

class LevelMakerHandler;
class NotificationController;

// What the details dialog sets of a level.
struct LevelDetails {
    std::string instructions;
    bool elementsFixedMode = false;
    bool switchMode = false;
};

class LevelInfoScreen final : public Dialog {
  public:
    LevelInfoScreen(engine::Scene& scene, DialogStack& stack,
                    NotificationController& notifications);

    void show(const std::optional<Level>& level);
    // The details of a level of My Levels: no number, nothing to load; confirming hands the
    // details to saveOwnLevel and Share to shareOwnLevel.
    void showOwn(const Level& level);
    bool ownLevel() const { return ownLevel_; }
    void share();
    void save();
    void load();

    LevelMakerHandler* levelMakerHandler = nullptr;
    TextInput levelNo{kMaxNumberTextBytes, TextChars::WholeNumber};
    TextInput instructions{kMaxLevelInstructionsBytes};
    std::string instructionText;  // the preview label
    Toggle elementsFixedModeToggle{"elementsFixedMode", ""};
    Toggle switchModeToggle{"switchMode", ""};
    Button saveButton, loadLevelButton;
    // Shares the open level once its author has passed it.
    Button shareButton;
    // Set by My Levels: answers whether the details were saved.
    std::function<bool(const LevelDetails&)> saveOwnLevel;
    std::function<void()> shareOwnLevel;
    // The campaign editor's sharing, for a campaign level.
    engine::Callback<> shareCampaignLevelAction;

  private:
    void fillFrom(const std::optional<Level>& level);
    std::optional<std::int32_t> typedNumber();

    NotificationController& notifications_;
    bool ownLevel_ = false;
    std::vector<engine::Subscription> ownSubscriptions_;
};

}  // namespace game
