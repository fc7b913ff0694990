/*
 * Checks tweens, which change a caller's float over time and call back when they finish. Time
 * reaches them through the scene's frames or, in the last test, through update() directly. A tween
 * writes to the caller's variable itself, so that variable must outlive it. Final values are
 * compared exactly, because a tween has to land on its target.
 */
#include "engine/tweens.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/scene.h"

namespace {

TEST(Tweens, FadeReachesItsEndValueAndCallsBackOnce) {
    engine::Scene scene;
    float alpha = 0;
    int completions = 0;
    scene.tweens().fade(alpha, 1.0f, 0.3, [&] { ++completions; });
    // Half of the 0.3 s duration, so a fade from 0 to 1 stands at 0.5.
    scene.advanceFrames(9);  // 0.15 s
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    // Runs on to 0.45 s, past the end, so a callback that fired again would show in the count.
    scene.advanceSeconds(0.3);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, CompleteOnTheFrameThatReachesTheirDuration) {
    // Sums of 1/60 fall a hair short of 0.25 and 0.5: the tweens must still end after 15 and 30
    // frames, and a delay of 0.2 s must be over after 12.
    for (const auto& [delay, duration, frames] :
         {std::tuple{0.0, 0.25, 15}, std::tuple{0.0, 0.5, 30}, std::tuple{0.2, 0.2, 24}}) {
        engine::Scene scene;
        float y = 0;
        bool done = false;
        // In the third case the delay of 0.2 s takes 12 frames and the movement of 0.2 s another
        // 12, which makes 24.
        scene.tweens().moveLocalY(y, 10, duration, delay, engine::Ease::Linear,
                                  [&] { done = true; });
        scene.advanceFrames(frames);
        EXPECT_TRUE(done) << delay << " + " << duration;
        EXPECT_EQ(y, 10);
    }
}

TEST(Tweens, MoveWithDelayStartsFromTheValueAtTheEndOfItsDelay) {
    engine::Scene scene;
    float y = -720;
    bool done = false;
    scene.tweens().moveLocalY(y, 40, 0.3, 0.3, engine::Ease::OutExpo, [&] { done = true; });
    scene.advanceSeconds(0.2);
    EXPECT_EQ(y, -720);
    y = -100;  // moved by something else while the tween waited
    // Now about 0.05 s into the movement, a sixth of its duration, where the usual OutExpo curve
    // has covered some 68% of the way. From -100 that gives about -4; from the old -720 it would
    // give about -199 and fail the next check.
    scene.advanceSeconds(0.15);
    EXPECT_GT(y, -100);
    EXPECT_LT(y, 40);
    scene.advanceSeconds(0.3);
    EXPECT_EQ(y, 40);
    EXPECT_TRUE(done);
}

TEST(Tweens, EasingCurvesHitTheirEnds) {
    for (auto ease : {engine::Ease::Linear, engine::Ease::InExpo, engine::Ease::OutExpo,
                      engine::Ease::InQuad, engine::Ease::OutQuad, engine::Ease::InOutQuad}) {
        // The start has a tolerance because the usual exponential curve, 2^(10(t - 1)), gives
        // about 0.00098 at 0. The end must be exact.
        EXPECT_NEAR(engine::applyEase(ease, 0), 0, 1e-3f);
        EXPECT_EQ(engine::applyEase(ease, 1), 1);
    }
    EXPECT_LT(engine::applyEase(engine::Ease::InExpo, 0.5f), 0.5f);
    EXPECT_GT(engine::applyEase(engine::Ease::OutExpo, 0.5f), 0.5f);
}

TEST(Tweens, KillStopsWhereItStandsOrCompletes) {
    engine::Tweens tweens;
    float a = 0, b = 0;
    int completions = 0;
    auto ta = tweens.fade(a, 1, 1.0, [&] { ++completions; });
    auto tb = tweens.fade(b, 1, 1.0, [&] { ++completions; });
    tweens.update(0.5);
    tweens.kill(ta);
    // With true the tween jumps to its end value and calls back; the plain kill above leaves its
    // value at 0.5 and calls nothing. Hence one completion in all.
    tweens.kill(tb, true);
    // Would carry the first value on to 1 if its tween were still active.
    tweens.update(1.0);
    EXPECT_NEAR(a, 0.5f, 1e-6f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isActive(ta));
}

}  // namespace
