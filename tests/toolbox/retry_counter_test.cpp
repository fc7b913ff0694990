/*
 * Checks a counter whose number drives its text and colour, and whose starting value depends on
 * the mode passed to show().
 */
#include "game/toolbox/retry_counter.h"

#include <gtest/gtest.h>

namespace {

TEST(RetryCounter, ColoursFollowTheCountAndTheLastColourCoversTheRest) {
    game::RetryCounter counter;
    counter.backgroundColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int count = 0; count <= 7; ++count) {
        counter.setNumber(count);
        // Three colours serve counts 0 to 7, so counts 2 and up all share index 2.
        EXPECT_EQ(counter.backgroundColor, counter.backgroundColors[std::min(count, 2)]) << count;
        EXPECT_EQ(counter.text, std::to_string(count));
    }
}

TEST(RetryCounter, LimitsDependOnTheMode) {
    game::RetryCounter counter;
    counter.show(true);
    EXPECT_EQ(counter.currentNumber, 3);
    counter.resetAfterAdPlay();
    // In this mode the count rises from 3 to 6, whereas in the other it stays at 7.
    EXPECT_EQ(counter.currentNumber, 6);
    counter.show(false);
    EXPECT_EQ(counter.currentNumber, 7);
    counter.resetAfterAdPlay();
    EXPECT_EQ(counter.currentNumber, 7);
    counter.setNumber(0);
    // Decreasing at zero must stay at zero rather than go to −1.
    counter.decreaseByOne();
    EXPECT_TRUE(counter.isCountZero());
    counter.hide();
    EXPECT_FALSE(counter.textActive || counter.backgroundActive);
}

}  // namespace
