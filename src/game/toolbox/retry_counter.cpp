/*
 * Holds the attempts left and derives the badge's text and colour from them; the methods here
 * change the count through setNumber, which keeps the three in step.
 */
#include "game/toolbox/retry_counter.h"

#include <algorithm>

#include "engine/app_log.h"

namespace game {

void RetryCounter::show(bool inLevel) {
    APP_LOG("[resetCounter]show triggered");
    // Set before the reset, which chooses the maximum by mode.
    levelMode = inLevel;
    textActive = backgroundActive = true;
    resetCounter();
}

void RetryCounter::hide() {
    textActive = backgroundActive = false;
}

void RetryCounter::resetCounter() {
    setNumber(levelMode ? maxNumberForLevels : maxNumberForSandbox);
}

void RetryCounter::resetAfterAdPlay() {
    // Only levels have a separate count after an ad.
    setNumber(levelMode ? maxNumberForLevelAfterAd : maxNumberForSandbox);
}

// Never below zero: a count of -1 would read as attempts left to every "is it zero" check.
void RetryCounter::decreaseByOne() {
    setNumber(std::max(0, currentNumber - 1));
}

void RetryCounter::showRetryScreen() {
    outOfAttempts.raise(levelMode);
}

// The current count stays as it is until the next reset.
void RetryCounter::setMaxNumbers(int forLevels, int forLevelAfterAd, int forSandbox) {
    maxNumberForLevels = forLevels;
    maxNumberForLevelAfterAd = forLevelAfterAd;
    maxNumberForSandbox = forSandbox;
}

void RetryCounter::setNumber(int number) {
    currentNumber = number;
    if (!backgroundColors.empty()) {
        const auto last = backgroundColors.size() - 1;
        // With four colours, a count of 7 takes entry 3 and -1 takes entry 0.
        backgroundColor =
            backgroundColors[std::min(static_cast<std::size_t>(std::max(number, 0)), last)];
    }
    text = std::to_string(number);
}

}  // namespace game
