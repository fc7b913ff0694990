/*
 * Checks the conversion of the pointer from screen to world, its override by auto mode, and two
 * list helpers. Util keeps the camera and the positions in static state, so they carry over from
 * one call to the next.
 */
#include "game/util/util.h"

#include <gtest/gtest.h>

namespace {

using game::Util;

TEST(Util, AutoModeOverridesThePointerWithZeroZ) {
    engine::OrthoCamera camera;
    camera.position = {100, 100, -10};
    camera.orthographicSize = 10;
    camera.screenWidth = 200;
    camera.screenHeight = 100;
    Util::mainCamera = &camera;
    Util::pointerScreenPosition = {150, 50, 0};  // half a screen right of centre: 10 units

    // 100 pixels cover 20 units, or 5 pixels per unit, so 50 pixels right of centre adds 10 to x.
    EXPECT_EQ(Util::GetMouseWorldPosition(), (engine::Vec3{110, 100, 0}));
    Util::enableAutoMode({3.5f, 4.5f, 7});
    EXPECT_EQ(Util::GetMouseWorldPosition(), (engine::Vec3{3.5f, 4.5f, 0}));
    Util::disableAutoMode();
    EXPECT_EQ(Util::GetMouseWorldPosition(), (engine::Vec3{110, 100, 0}));
    // The stored position keeps its z of 7 and survives disabling; only the returned copy has z
    // set to zero.
    EXPECT_EQ(Util::autoPosition, (engine::Vec3{3.5f, 4.5f, 7}));
    // The camera is a local variable, so the static pointer must be cleared before it goes out of
    // scope.
    Util::mainCamera = nullptr;
}

TEST(Util, ListHelpers) {
    EXPECT_EQ(Util::getStrList(std::vector<int>{}), "[]");
    EXPECT_EQ(Util::getStrList(std::vector<int>{1, 2, 3}), "[1,2,3]");
    EXPECT_TRUE(Util::comparePrimitiveLists(std::vector<int>{}, std::vector<int>{}));
    EXPECT_TRUE(Util::comparePrimitiveLists(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    // Order matters, and in the next check a list that is merely the start of a longer one does
    // not count as equal.
    EXPECT_FALSE(Util::comparePrimitiveLists(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
    EXPECT_FALSE(Util::comparePrimitiveLists(std::vector<int>{1}, std::vector<int>{1, 1}));
}

}  // namespace
