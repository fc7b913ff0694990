#pragma once
// The level editor's detail dialog: the open level's number, instructions and mode switches.
// Confirming saves the board as that level (a new number saves a copy and keeps the old
// level); the load button opens the level with the typed number.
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

class LevelInfoScreen final : public Dialog {
  public:
    LevelInfoScreen(engine::Scene& scene, DialogStack& stack,
                    NotificationController& notifications);

    void show(const std::optional<Level>& level);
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

  private:
    void fillFrom(const std::optional<Level>& level);
    std::optional<std::int32_t> typedNumber();

    NotificationController& notifications_;
    std::vector<engine::Subscription> ownSubscriptions_;
};

}  // namespace game
