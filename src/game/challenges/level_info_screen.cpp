/*
 * Edits a level's instructions and mode switches for two kinds of level, told apart by ownLevel_.
 * show() and showOwn() set that flag, and save() and share() branch on it: an own level goes out
 * through the callbacks saveOwnLevel and shareOwnLevel, any other through levelMakerHandler or
 * shareCampaignLevelAction.
 */
#include "game/challenges/level_info_screen.h"

#include "game/challenges/level_maker_handler.h"
#include "game/challenges/number_input.h"
#include "game/notifications/notification_controller.h"

namespace game {

LevelInfoScreen::LevelInfoScreen(engine::Scene& scene, DialogStack& stack,
                                 NotificationController& notifications)
    : Dialog(scene, stack, DialogId::LevelInfo), notifications_(notifications) {
    ownSubscriptions_.push_back(saveButton.onClick.subscribe([this] { save(); }));
    ownSubscriptions_.push_back(loadLevelButton.onClick.subscribe([this] { load(); }));
    ownSubscriptions_.push_back(shareButton.onClick.subscribe([this] { share(); }));
}

// Without a level the dialog opens with whatever its fields last held.
void LevelInfoScreen::show(const std::optional<Level>& level) {
    ownLevel_ = false;
    open();
    if (level) {
        levelNo.text = std::to_string(level->levelNo);
        fillFrom(level);
    }
}

// An absent level empties the instructions and turns both toggles off.
void LevelInfoScreen::fillFrom(const std::optional<Level>& level) {
    instructions.text = level ? level->instructions : "";
    instructionText = instructions.text;
    elementsFixedModeToggle.setIsOn(level && level->elementsFixedMode);
    switchModeToggle.setIsOn(level && level->switchMode);
}

// Gives the warning itself, so callers simply return when they get no number.
std::optional<std::int32_t> LevelInfoScreen::typedNumber() {
    const auto number = parseNumberInput<std::int32_t>(levelNo.text);
    if (!number) {
        notifications_.displayWarningMessage("The level number must be a whole number",
                                             NotifyTime::MEDIUM);
    }
    return number;
}

// The number field is left alone, since LevelDetails carries no level number for an own level.
void LevelInfoScreen::showOwn(const Level& level) {
    ownLevel_ = true;
    open();
    fillFrom(level);
}

void LevelInfoScreen::share() {
    if (!ownLevel_) {
        shareCampaignLevelAction.raise();
    } else if (shareOwnLevel) {
        shareOwnLevel();
    }
}

void LevelInfoScreen::save() {
    if (ownLevel_) {
        const LevelDetails details{instructions.text, elementsFixedModeToggle.isOn(),
                                   switchModeToggle.isOn()};
        // The dialog closes only when the callback is set and answers true; otherwise it stays
        // open with the typed text.
        if (saveOwnLevel && saveOwnLevel(details)) hide();
        return;
    }
    if (!levelMakerHandler) return;
    if (!levelMakerHandler->currentLevel) {
        levelMakerHandler->saveLevel();  // says why nothing is saved
        return;
    }
    const auto number = typedNumber();
    if (!number) return;
    // Starting from a copy of the current level carries over whatever this dialog has no field
    // for.
    Level level = *levelMakerHandler->currentLevel;
    level.levelNo = *number;
    level.instructions = instructions.text;
    level.elementsFixedMode = elementsFixedModeToggle.isOn();
    level.switchMode = switchModeToggle.isOn();
    // A refused number leaves the dialog open with what the author typed, and the level as it was.
    if (levelMakerHandler->saveLevelAs(std::move(level))) hide();
}

void LevelInfoScreen::load() {
    if (!levelMakerHandler) return;
    const auto number = typedNumber();
    if (!number) return;
    // A refused number keeps what the fields hold, so a later save writes them, not blanks.
    if (const auto opened = levelMakerHandler->loadLevel(*number)) fillFrom(opened);
}

}  // namespace game
