/*
 * Clicks and sets two toggles of one group and checks which stays on, first where all may be off,
 * then where one must stay on.
 */
#include "game/input/toggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ToggleGroup, KeepsAtMostOneShownToggleOn) {
    game::ToggleGroup group;
    group.allowSwitchOff = true;
    game::Toggle a("a", "a"), b("b", "b");
    a.setGroup(&group);
    b.setGroup(&group);
    std::vector<bool> aValues;
    const engine::Subscription watching =
        a.onValueChanged.subscribe([&](bool on) { aValues.push_back(on); });

    EXPECT_EQ(group.firstActiveToggle(), nullptr);
    a.click();
    b.click();
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(group.firstActiveToggle(), &b);
    // Clicking b switched a off through the group, and a's own listeners heard of it.
    EXPECT_EQ(aValues, (std::vector<bool>{true, false}));
    b.click();
    EXPECT_EQ(group.firstActiveToggle(), nullptr);

    // A hidden toggle takes no part: it neither answers nor is switched off by the others.
    a.setIsOn(true);
    a.setActive(false);
    EXPECT_EQ(group.firstActiveToggle(), nullptr);
    b.setIsOn(true);
    EXPECT_TRUE(a.isOn());
    a.setActive(true);  // shown again beside an older choice: the group stays valid
    EXPECT_EQ(group.firstActiveToggle(), &b);
    EXPECT_FALSE(a.isOn());
}

TEST(ToggleGroup, WithoutSwitchOffTheLastToggleStaysOn) {
    game::ToggleGroup group;
    game::Toggle a("a", ""), b("b", "");
    // Switched on before joining the group and before the counter listens, so that this change is
    // not counted.
    a.setIsOn(true);
    a.setGroup(&group);
    b.setGroup(&group);
    int changes = 0;
    const engine::Subscription counting = a.onValueChanged.subscribe([&](bool) { ++changes; });
    a.click();
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(changes, 0);
    // Had the click on b counted, b would have come on in place of a.
    b.interactable = false;
    b.click();
    EXPECT_FALSE(b.isOn());
}

}  // namespace
