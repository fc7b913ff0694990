/*
 * Runs the outcome dialog by switching labels and button flags per variant. Each show method first
 * goes through open, which clears the previous variant's flags and records the new one, then turns
 * on what its own variant needs. Button clicks are wired once, in the constructor, and raise the
 * matching action; the retry counter's signal leads to showGameOver. The recorded variant outlives
 * hiding, and reopen relies on that to bring a passed level's dialog back.
 */
#include "game/challenges/level_status_screen.h"

namespace game {
namespace {

// The search resumes after the inserted number, so replaced text is not scanned again. With a
// count of 3, "Get {0} Extra Retries" becomes "Get 3 Extra Retries"; text without the placeholder
// comes back unchanged.
std::string withCount(std::string text, int count) {
    const std::string placeholder = "{0}";
    const std::string number = std::to_string(count);
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + number.size())) {
        text.replace(at, placeholder.size(), number);
    }
    return text;
}

}  // namespace

const char* statusVariantName(StatusVariant variant) {
    switch (variant) {
        case StatusVariant::None:
            return "";
        case StatusVariant::NextLevel:
            return "nextLevel";
        case StatusVariant::ChallengesComplete:
            return "challengesComplete";
        case StatusVariant::GameOverInLevel:
            return "gameOverLevel";
        case StatusVariant::GameOverInSandbox:
            return "gameOverSandbox";
        case StatusVariant::SharedLevelComplete:
            return "sharedLevelComplete";
        case StatusVariant::OwnLevelPassed:
            return "ownLevelPassed";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

LevelStatusScreen::LevelStatusScreen(engine::Scene& scene, DialogStack& stack,
                                     RetryCounter& retryCounter)
    : Dialog(scene, stack, DialogId::Status), retryCounter_(retryCounter) {
    // Each choice reaches its handler before the dialog starts to slide out.
    const auto raiseThenHide = [this](Button& button, engine::Callback<>& action) {
        // The captured reference is bound to a member of this dialog, not to the helper's
        // parameter, so it stays valid after the constructor returns.
        ownSubscriptions_.push_back(button.onClick.subscribe([this, &action] {
            action.raise();
            hide();
        }));
    };
    // Hiding leaves the variant and the flags as they are, so a passed level's dialog can be
    // reopened.
    ownSubscriptions_.push_back(resumeButton.onClick.subscribe([this] { hide(); }));
    raiseThenHide(nextLevelButton, nextLevelAction);
    raiseThenHide(exitToHomeButton, exitToHomeAction);
    raiseThenHide(adPlayButton, playAdAction);
    raiseThenHide(restartButton, restartAction);
    raiseThenHide(editButton, editAction);
    // The share dialog opens over this one, which stays for the player to come back to.
    ownSubscriptions_.push_back(shareButton.onClick.subscribe([this] { shareAction.raise(); }));
    ownSubscriptions_.push_back(reopenButton.onClick.subscribe([this] { reopen(); }));
    ownSubscriptions_.push_back(
        retryCounter.outOfAttempts.subscribe([this](bool levelMode) { showGameOver(levelMode); }));
    disableAll();
    syncAdPlayTexts();
}

// Fills both advert button texts from the template and the counter's limits. Call it again after
// either changes; showGameOver copies the result into the label, so a label already on show keeps
// its old text until the next game over.
void LevelStatusScreen::syncAdPlayTexts() {
    adPlayButtonTextForLevel = withCount(adPlayText, retryCounter_.maxNumberForLevelAfterAd);
    adPlayButtonTextForSandBox = withCount(adPlayText, retryCounter_.maxNumberForSandbox);
}

void LevelStatusScreen::disableAll() {
    resumeButtonActive = nextLevelButtonActive = exitToHomeButtonActive = adPlayButtonActive =
        restartButtonActive = shareButtonActive = editButtonActive = false;
    for (ShownLabel* label : {&successHeaderText, &gameCompleteHeader, &gameCompleteText,
                              &gameOverHeaderText, &gameOverText, &adPlayButtonText}) {
        label->visible = false;
    }
}

// Must come before a variant sets its flags, because it clears all of them; flags set earlier
// would be lost.
void LevelStatusScreen::open(StatusVariant variant) {
    Dialog::open();
    disableAll();
    variant_ = variant;
}

void LevelStatusScreen::showNextLevelScreen() {
    open(StatusVariant::NextLevel);
    nextLevelButtonActive = true;
    successHeaderText.visible = true;
    restartButtonActive = exitToHomeButtonActive = resumeButtonActive = true;
}

void LevelStatusScreen::showChallengesComplete() {
    open(StatusVariant::ChallengesComplete);
    gameCompleteText.visible = gameCompleteHeader.visible = true;
    exitToHomeButtonActive = true;
    restartButtonActive = resumeButtonActive = true;
    // Raised here and not in reopen, so coming back to the dialog does not replay the fanfare.
    gameCompleteSound.raise();
}

void LevelStatusScreen::showSharedLevelComplete() {
    open(StatusVariant::SharedLevelComplete);
    successHeaderText.visible = true;
    exitToHomeButtonActive = restartButtonActive = resumeButtonActive = true;
}

void LevelStatusScreen::showOwnLevelPassed() {
    open(StatusVariant::OwnLevelPassed);
    successHeaderText.visible = true;
    shareButtonActive = editButtonActive = exitToHomeButtonActive = restartButtonActive = true;
}

// The game-over variants and None are left out, and the dialog must be fully hidden: while it is
// in any other state this is false.
bool LevelStatusScreen::reopenable() const {
    return state() == DialogState::Hidden &&
           (variant_ == StatusVariant::NextLevel || variant_ == StatusVariant::ChallengesComplete ||
            variant_ == StatusVariant::SharedLevelComplete ||
            variant_ == StatusVariant::OwnLevelPassed);
}

void LevelStatusScreen::reopen() {
    // Calls the base open directly; the private open would clear the flags and bring the dialog
    // back without its buttons and labels.
    if (reopenable()) Dialog::open();
}

void LevelStatusScreen::showGameOver(bool levelMode) {
    open(levelMode ? StatusVariant::GameOverInLevel : StatusVariant::GameOverInSandbox);
    gameOverText.visible = true;
    adPlayButtonActive = true;
    adPlayButtonText.visible = true;
    adPlayButtonText.text = levelMode ? adPlayButtonTextForLevel : adPlayButtonTextForSandBox;
    gameOverHeaderText.visible = true;
    // Out of attempts in a level offers a restart, in the sandbox a return to the board; the
    // advert button is offered in both.
    if (levelMode) {
        restartButtonActive = true;
    } else {
        resumeButtonActive = true;
    }
}

}  // namespace game
