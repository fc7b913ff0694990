#pragma once
// The outcome dialog in its variants: level complete, all challenges complete, a shared level
// complete, out of attempts in a level, out of attempts in the sandbox. Its buttons hand the
// player's choice to the level flow and the advert handler, then the dialog slides away.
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
};

// The variant's name in tools' output; "" for None.
const char* statusVariantName(StatusVariant variant);

struct ShownLabel {
    std::string text;
    bool visible = false;
};

class LevelStatusScreen final : public Dialog, public GameOverScreen {
  public:
    LevelStatusScreen(engine::Scene& scene, DialogStack& stack, const RetryCounter& retryCounter);

    // A passed level: next (or home after the last), replay, home, and a look at the lit board,
    // from which reopen() brings the dialog back.
    void showNextLevelScreen();
    void showChallengesComplete();
    // A level opened from a share code: nothing follows it, so home or play it again.
    void showSharedLevelComplete();
    // Whether the dialog of a passed level was closed to look at the board; reopen() shows it
    // again as it was.
    bool reopenable() const;
    void reopen();
    void showGameOver(bool levelMode) override;
    void syncAdPlayTexts();

    ShownLabel successHeaderText{"Level Complete!"};
    ShownLabel gameCompleteHeader{"All Challenges Complete!"};
    ShownLabel gameCompleteText{"You have solved every challenge. New ones arrive with updates."};
    ShownLabel gameOverHeaderText{"Out of Attempts"};
    ShownLabel gameOverText{"Every simulation start costs one attempt, and none are left."};
    ShownLabel adPlayButtonText;

    Button resumeButton, nextLevelButton, exitToHomeButton, adPlayButton, restartButton,
        reopenButton;
    bool resumeButtonActive = false, nextLevelButtonActive = false, exitToHomeButtonActive = false,
         adPlayButtonActive = false, restartButtonActive = false;

    std::string adPlayText = "Get {0} Extra Retries";
    std::string adPlayButtonTextForLevel, adPlayButtonTextForSandBox;

    engine::Callback<> nextLevelAction, exitToHomeAction, playAdAction, restartAction;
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
