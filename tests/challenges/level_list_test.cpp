// The level list: locks follow the record, locked levels ignore clicks, and a level that
// arrives after the list was built still gets its button, one that leaves loses it.
#include "game/challenges/level_load_screen.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace game {
namespace {

// Sets just the number and the lock; the other fields of the level keep their defaults, so these
// tests depend on nothing else in a level.
Level numbered(std::int32_t number, bool locked) {
    Level level;
    level.levelNo = number;
    level.locked = locked;
    return level;
}

TEST(LevelList, LocksFollowTheRecordAndANewLevelGetsItsButton) {
    engine::Scene scene;
    LevelLoadScreen list(scene.tweens());
    std::vector<std::int32_t> picked;
    const engine::Subscription pick =
        list.onLevelSelectAction.subscribe([&](std::int32_t n) { picked.push_back(n); });

    // Level 2 comes twice, first locked and then open. The two buttons expected are those of
    // levels 1 and 2.
    list.initLevels({numbered(1, false), numbered(2, true), numbered(2, false)});
    ASSERT_EQ(list.levelButtons().size(), 2u) << "a repeated number keeps its first button";
    list.show({numbered(1, false), numbered(2, true), numbered(3, true)});
    ASSERT_EQ(list.levelButtons().size(), 3u);
    // This reference is taken before the next show() and read after it, so the test also needs
    // show() to update the button of level 2 in place instead of building a new one.
    const LevelSelectButton& second = *list.button(2);
    EXPECT_TRUE(second.lockedTemplateActive);
    EXPECT_FALSE(second.noTextActive);
    // Level 2 is still locked here, so its click must report nothing and picked holds just the 1
    // from the next click.
    second.click();
    list.button(1)->click();
    EXPECT_EQ(picked, std::vector<std::int32_t>{1});

    list.show({numbered(1, false), numbered(2, false), numbered(3, true)});
    EXPECT_TRUE(second.noTextActive && !second.lockedTemplateActive);
    EXPECT_EQ(second.noText, "2");
    second.click();
    EXPECT_EQ(picked, (std::vector<std::int32_t>{1, 2}));
}

// A smaller set from the cloud while the list is open: the buttons past it would open nothing.
TEST(LevelList, ButtonsOfLevelsTheRecordNoLongerHoldsGo) {
    engine::Scene scene;
    LevelLoadScreen list(scene.tweens());
    std::vector<std::int32_t> picked;
    const engine::Subscription pick =
        list.onLevelSelectAction.subscribe([&](std::int32_t n) { picked.push_back(n); });
    std::vector<Level> levels;
    for (std::int32_t n = 1; n <= 36; ++n) levels.push_back(numbered(n, false));
    list.show(levels);
    // Cuts off levels 31 to 36, which already have buttons from show().
    levels.resize(30);
    list.refresh(levels);

    ASSERT_EQ(list.levelButtons().size(), 30u);
    EXPECT_EQ(list.levelButtons().back().levelNo, 30);
    EXPECT_EQ(list.button(31), nullptr);
    // Level 36 sits at index 35, on page 3 with ten to a page. The last level left is 30, at index
    // 29, so the page has to drop to 2.
    EXPECT_EQ(list.page(10), 2u) << "the focus stays within the list";
    list.button(30)->click();
    EXPECT_EQ(picked, std::vector<std::int32_t>{30});
}

TEST(LevelList, OpensOnThePageOfTheFurthestOpenLevelAndTurnsWithinTheList) {
    engine::Scene scene;
    LevelLoadScreen list(scene.tweens());
    std::vector<Level> levels;
    // Levels 1 to 12 are open and 13 to 25 locked. Level 12 has index 11, and 11 / 10 gives page
    // 1, counted from 0.
    for (std::int32_t n = 1; n <= 25; ++n) levels.push_back(numbered(n, n > 12));
    list.show(levels);
    constexpr std::size_t perPage = 10;
    EXPECT_EQ(list.pageCount(perPage), 3u);
    EXPECT_EQ(list.page(perPage), 1u) << "level 12 is the furthest open one";

    // Five pages on from page 1 would be page 6, so the turn has to stop at the last page, 2.
    list.turnPage(5, perPage);
    EXPECT_EQ(list.page(perPage), 2u);
    list.turnPage(-1, perPage);
    list.turnPage(-1, perPage);
    // The first two turns back go from page 2 to 0; this third one must stay there.
    list.turnPage(-1, perPage);
    EXPECT_EQ(list.page(perPage), 0u);
}

}  // namespace
}  // namespace game
