/*
 * Checks that the switch rewires its resistor core between the base and one of two contacts, and
 * that the debug flag can flip it.
 */
#include "game/behaviours/switch.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

struct SwitchTest : testing::BehaviourFixture {};

TEST_F(SwitchTest, SwitchJoinsTheBaseToTheSelectedContact) {
    ResistorCore core{owner, nets};
    const Switch::Terminals terminals{{1, 1}, {2, 1}, {3, 1}};
    Switch lever(scene, core, terminals);
    // Starts away from zero so that the reset to 0 in start() can be seen.
    core.resistance = 5;
    lever.start();
    EXPECT_TRUE(lever.isLeftOn());
    EXPECT_EQ(core.resistance, 0.0f);
    EXPECT_EQ(core.nodeA, terminals.base);
    // With the left side on, the base is joined to the right contact; toggling swaps both.
    EXPECT_EQ(core.nodeB, terminals.right);
    EXPECT_EQ(lever.leftSprite.color, lever.white);
    EXPECT_EQ(lever.rightSprite.color.a, 0.0f);

    lever.toggleSwitch();
    EXPECT_FALSE(lever.isLeftOn());
    EXPECT_EQ(core.nodeB, terminals.left);
    EXPECT_EQ(lever.rightSprite.color, lever.white);
    EXPECT_EQ(lever.leftSprite.color.a, 0.0f);
}

TEST_F(SwitchTest, SwitchDebugToggleFlipsOnRequest) {
    ResistorCore core{owner, nets};
    Switch lever(scene, core, {{1, 1}, {2, 1}, {3, 1}});
    lever.enableDebug = true;
    lever.start();
    // The flag is noticed as scene time passes and cleared once used, so one request flips the
    // lever once.
    lever.triggerToggle = true;
    scene.advanceSeconds(0.3);
    EXPECT_FALSE(lever.isLeftOn());
    EXPECT_FALSE(lever.triggerToggle);
}

}  // namespace
}  // namespace game
