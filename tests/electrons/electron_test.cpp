/*
 * Tests one electron on its own, stepped by hand with update() on a short list of positions.
 * initMotion() gives it the path, the index it last passed, a speed, a start point and a colour;
 * update() then moves it towards the next position, and stopMotion() parks it. The collider world
 * shows whether it can be found at a point.
 */
#include "game/electrons/electron.h"

#include <gtest/gtest.h>

#include "engine/app_log.h"
#include "engine/colliders.h"

namespace game {
namespace {

TEST(Electron, JumpsBackToTheStartAfterTheLastPosition) {
    engine::Colliders colliders;
    Electron e(colliders, 12, 0.1f, 0);
    auto positions = std::make_shared<std::vector<engine::Vec2>>(
        std::vector<engine::Vec2>{{0, 0}, {1, 0}, {1, 1}});
    // Index 1 with a start at (1, 0.5) puts the electron halfway along the last leg, so its next
    // position is index 2.
    e.initMotion(positions, 1, 2.0, {1, 0.5f}, {1, 0, 0, 1});
    e.update(0.2);  // 0.4 of the remaining 0.5
    EXPECT_NEAR(e.position().y, 0.9f, 1e-6);
    // The step is 0.4 but just 0.1 is left. The remaining 0.3 is dropped and not carried on from
    // the start.
    e.update(0.2);  // reaches (1, 1), the last position: back to the start
    EXPECT_EQ(e.position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(e.nextIdx(), 1);
    e.update(0.25);
    EXPECT_NEAR(e.position().x, 0.5f, 1e-6);
}

TEST(Electron, AdvancesAtMostOnePositionPerFrame) {
    engine::Colliders colliders;
    Electron e(colliders, 12, 0.1f, 0);
    auto positions = std::make_shared<std::vector<engine::Vec2>>(
        std::vector<engine::Vec2>{{0, 0}, {0.1f, 0}, {0.2f, 0}, {5, 0}});
    e.initMotion(positions, 0, 100.0, {0, 0}, {1, 1, 1, 1});
    // The step would cover 100 units, yet the electron stops at the next position, 0.1 away.
    e.update(1.0);
    EXPECT_FLOAT_EQ(e.position().x, 0.1f);
    EXPECT_EQ(e.nextIdx(), 2);
}

TEST(Electron, StoppedElectronIsParkedAtTheOriginAndNotFound) {
    engine::Colliders colliders;
    Electron e(colliders, 12, 0.25f, 0);
    auto positions =
        std::make_shared<std::vector<engine::Vec2>>(std::vector<engine::Vec2>{{3, 3}, {5, 3}});
    e.initMotion(positions, 0, 1.0, {3, 3}, {1, 1, 1, 1});
    EXPECT_TRUE(colliders.overlapPoint({3, 3}, engine::layerBit(12)).has_value());
    e.stopMotion();
    EXPECT_FALSE(e.active());
    EXPECT_EQ(e.position(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(colliders.overlapPoint({0, 0}, engine::layerBit(12)).has_value());
    // An update after the stop must not move it, although the old path and speed were set.
    e.update(1.0);
    EXPECT_EQ(e.position(), (engine::Vec3{0, 0, 0}));
}

TEST(Electron, VisibilitySwitchesBetweenItsColourAndTransparent) {
    engine::AppLog::setEnabled(false);
    engine::Colliders colliders;
    Electron e(colliders, 12, 0.1f, 0);
    auto positions =
        std::make_shared<std::vector<engine::Vec2>>(std::vector<engine::Vec2>{{0, 0}, {1, 0}});
    e.initMotion(positions, 0, 1.0, {0, 0}, {0, 1, 0, 1});
    e.setVisible(false);
    EXPECT_EQ(e.spriteColor(), (engine::Color{0, 0, 0, 0}));
    e.setVisible(true);
    EXPECT_EQ(e.spriteColor(), (engine::Color{0, 1, 0, 1}));
    engine::AppLog::setEnabled(true);
}

}  // namespace
}  // namespace game
