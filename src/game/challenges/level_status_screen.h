#pragma once
// The outcome dialog in its variants: level complete, all challenges complete, a shared level
// complete, the author's own level passed, out of attempts in a level, out of attempts in the
// sandbox. Its buttons hand the player's choice to the level flow and the advert handler, then the
// dialog slides away.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/dialog.h"
#include "game/toolbox/retry_counter.h"

namespace game {

enum class StatusVariant : std::uint8_t {
    None,
    NextLevel,
    ChallengesComplete,
    GameOverInLevel,
    GameOverInSandbox,
    SharedLevelComplete,
    OwnLevelPassed,
};

// The variant's name in tools' output; "" for None.
const char* statusVariantName(StatusVariant variant);

struct ShownLabel {
    std::string text;
    bool visible = false;
};

class LevelStatusScreen final : public Dialog {
  public:
    // Opens its game-over variant when the counter runs out of attempts.
    LevelStatusScreen(engine::Scene& scene, DialogStack& stack, RetryCounter& retryCounter);

    // A passed level: next (or home after the last), replay, home, and a look at the lit board,
    // from which reopen() brings the dialog back.
    void showNextLevelScreen();
    void showChallengesComplete();
    // A level opened from a share code: nothing follows it, so home or play it again.
    void showSharedLevelComplete();
    // The author passed a level of My Levels: share it, edit it again, replay it or go home.
    void showOwnLevelPassed();
    // Whether the dialog of a passed level was closed to look at the board; reopen() shows it
    // again as it was.
    bool reopenable() const;
    void reopen();
    void showGameOver(bool levelMode);
    void syncAdPlayTexts();

    ShownLabel successHeaderText{"Level Complete!"};
    ShownLabel gameCompleteHeader{"All Challenges Complete!"};
    ShownLabel gameCompleteText{"You have solved every challenge. New ones arrive with updates."};
    ShownLabel gameOverHeaderText{"Out of Attempts"};
    ShownLabel gameOverText{"Every simulation start costs one attempt, and none are left."};
    ShownLabel adPlayButtonText;

    Button resumeButton, nextLevelButton, exitToHomeButton, adPlayButton, restartButton,
        reopenButton, shareButton, editButton;
    bool resumeButtonActive = false, nextLevelButtonActive = false, exitToHomeButtonActive = false,
         adPlayButtonActive = false, restartButtonActive = false, shareButtonActive = false,
         editButtonActive = false;

    std::string adPlayText = "Get {0} Extra Retries";
    std::string adPlayButtonTextForLevel, adPlayButtonTextForSandBox;

    engine::Callback<> nextLevelAction, exitToHomeAction, playAdAction, restartAction, shareAction,
        editAction;
    // Raised when the all-complete variant opens, for its fanfare.
    engine::Callback<> gameCompleteSound;

    // The variant opened last, kept until the next one opens.
    StatusVariant variant() const { return variant_; }

  private:
    void disableAll();
    void open(StatusVariant variant);

    const RetryCounter& retryCounter_;
    StatusVariant variant_ = StatusVariant::None;
    std::vector<engine::Subscription> ownSubscriptions_;
};

}  // namespace game
