/*
 * Checks the layout, colours and turning of a ring of five electrons. The fixture calls start and
 * steps the scene once; showLoading and hideLoading then switch the turning on and off, and the
 * angle follows scene time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/notifications/loading_animation.h"

namespace {

struct LoadingRing : ::testing::Test {
    engine::Scene scene;
    game::LoadingAnimation loading{scene};
    void SetUp() override {
        loading.start();
        scene.step();
    }
};

TEST_F(LoadingRing, FiveEvenlySpacedElectronsColouredByTenthsOfTheWheel) {
    ASSERT_EQ(loading.electrons().size(), 5u);
    const double pi = 3.14159265358979;
    // Directions divide the full turn by 5 but colour phases divide it by 10. Electron 1 therefore
    // sits at 72 degrees with a phase of 36 degrees.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& e = loading.electrons()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(e.direction.x, std::cos(2 * pi * i / 5), 1e-5);
        EXPECT_NEAR(e.direction.y, std::sin(2 * pi * i / 5), 1e-5);
        EXPECT_NEAR(e.color.r, 0.5 + 0.5 * std::sin(2 * pi * i / 10), 1e-5);
        EXPECT_NEAR(e.color.g, 0.5 + 0.5 * std::sin(2 * pi * i / 10 + 2 * pi / 3), 1e-5);
        EXPECT_NEAR(e.color.b, 0.5 + 0.5 * std::sin(2 * pi * i / 10 + 4 * pi / 3), 1e-5);
        EXPECT_EQ(e.color.a, 1.0f);
    }
    EXPECT_NEAR(loading.electronDirection(0).x, 1, 1e-5);
    EXPECT_NEAR(loading.electronDirection(0).y, 0, 1e-5);
}

TEST_F(LoadingRing, TurnsOnlyWhileShown) {
    loading.showLoading();
    EXPECT_TRUE(loading.active());
    EXPECT_NEAR(loading.angularVelocity(), 31.4159f, 1e-3f);
    scene.advanceSeconds(1.0);
    const float turned = loading.rotationDegrees();
    // The speed counts in degrees per second, so one second turns the ring by about 31.4 degrees;
    // the tolerance of 1 allows for stepped time.
    EXPECT_NEAR(turned, 31.4159f, 1.0f);
    EXPECT_GT(loading.electronDirection(0).y, 0.0f);

    loading.hideLoading();
    scene.advanceSeconds(1.0);
    EXPECT_FALSE(loading.active());
    // Exact equality holds because no rotation at all may be added while the ring is hidden.
    EXPECT_EQ(loading.rotationDegrees(), turned);
}

TEST_F(LoadingRing, ShowsDoNotNestAndAHideWithoutAShowOnlyLogs) {
    engine::AppLog::startCapture();
    loading.hideLoading();
    const auto lines = engine::AppLog::stopCapture();
    EXPECT_EQ(lines, std::vector<std::string>{"hideLoading triggeered"});
    EXPECT_FALSE(loading.active());

    loading.showLoading();
    loading.showLoading();
    // One hide ends both shows, since they are not counted.
    loading.hideLoading();
    EXPECT_FALSE(loading.active());
}

}  // namespace
