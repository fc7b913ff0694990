/*
 * Shows one question at a time and runs at most one of its callbacks. Each choice is ignored
 * unless the panel is active and unanswered; it then closes the dialog before calling back.
 */
#include "game/shell/confirm_dialog.h"

namespace game {

void ConfirmDialog::show(ConfirmQuestion question) {
    question_ = std::move(question);
    answered_ = false;
    panel_.show(question_.fadeDuration);
}

void ConfirmDialog::choosePositive() {
    if (!active() || answered_) return;
    // The answer is taken before it runs: the callback may ask the next question.
    std::function<void()> onPositive = std::move(question_.onPositive);
    close();
    if (onPositive) onPositive();
}

void ConfirmDialog::chooseAlternative() {
    if (!active() || answered_ || question_.alternativeButtonText.empty()) return;
    std::function<void()> onAlternative = std::move(question_.onAlternative);
    close();
    if (onAlternative) onAlternative();
}

void ConfirmDialog::chooseNegative() {
    if (!active() || answered_) return;
    close();
}

void ConfirmDialog::close() {
    answered_ = true;
    question_.onPositive = nullptr;
    question_.onAlternative = nullptr;
    // The panel stays active while it fades, so answered_ blocks further clicks until the fade
    // ends and resets it.
    panel_.hide(question_.fadeDuration, [this] { answered_ = false; });
}

}  // namespace game
