#pragma once
// The badge with the simulation attempts left, coloured by the count. Every simulation start
// costs one; at zero the toolbox opens the game-over dialog instead of simulating.
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/vec.h"

namespace game {

class RetryCounter {
  public:
    std::string text;  // the count in decimal
    bool textActive = true;
    bool backgroundActive = true;
    engine::Color backgroundColor{1, 1, 1, 1};
    // Entry k for count k; the last entry for every count from the list's size - 1 up.
    std::vector<engine::Color> backgroundColors = {
        {0.85f, 0.2f, 0.2f, 1}, {1, 0.55f, 0, 1}, {1, 0.85f, 0.1f, 1}, {0.2f, 0.75f, 0.3f, 1}};
    int maxNumberForLevels = 3;
    int maxNumberForLevelAfterAd = 6;
    int maxNumberForSandbox = 7;
    bool levelMode = false;
    int currentNumber = 0;

    void show(bool inLevel);
    void hide();
    void resetCounter();
    void resetAfterAdPlay();
    void decreaseByOne();
    bool isCountZero() const { return currentNumber == 0; }
    void showRetryScreen();
    void setMaxNumbers(int forLevels, int forLevelAfterAd, int forSandbox);
    void setNumber(int number);

    // A start found no attempt left; with whether a level is open. The outcome dialog opens
    // its game-over variant.
    engine::Callback<bool> outOfAttempts;
};

}  // namespace game
