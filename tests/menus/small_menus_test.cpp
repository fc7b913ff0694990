/*
 * Checks the LED colour menu and the rotate menu by clicking their buttons and recording what each
 * action hands out. Both fade when they close, so the scene is advanced before the canvas is
 * expected to be inactive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "game/menus/led_menu.h"
#include "game/menus/rotate_menu.h"

namespace {

TEST(LedMenu, HandsOutACopyWithoutItsButtonAndCloses) {
    engine::Scene scene;
    game::LedMenu menu(scene.tweens());
    ASSERT_EQ(menu.colourButtons.size(), 5u);
    EXPECT_EQ(menu.ledTypes[3].button, 3);

    std::vector<game::LedType> picked;
    const engine::Subscription picking = menu.onLedColorChangeAction.subscribe(
        [&](const game::LedType& led) { picked.push_back(led); });
    menu.show();
    scene.advanceSeconds(0.3);
    menu.colourButtons[3].click();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].diodeName, "greenLed");
    EXPECT_FALSE(picked[0].button.has_value());
    // The picked entry is a separate copy, so changing its red to 0.5 must leave the menu's own
    // entry at 0.1 for the next pick.
    picked[0].color.r = 0.5f;
    EXPECT_EQ(menu.ledTypes[3].color.r, 0.1f);
    scene.advanceSeconds(0.3);
    EXPECT_FALSE(menu.canvasGroup.active);
}

TEST(RotateMenu, CounterClockwiseIsPlusNinety) {
    engine::Scene scene;
    game::RotateMenu menu(scene.tweens());
    std::vector<float> turns;
    const engine::Subscription turning =
        menu.onRotateAction.subscribe([&](float degrees) { turns.push_back(degrees); });
    menu.show();
    menu.rotateCounterClockewise90Button.click();
    menu.rotateClockwise90Button.click();
    menu.cancelButton.click();
    // Cancel closes the menu without raising a turn, so only the two rotations are recorded.
    EXPECT_EQ(turns, (std::vector<float>{90, -90}));
    scene.advanceSeconds(0.3);
    EXPECT_FALSE(menu.canvasGroup.active);
}

}  // namespace
