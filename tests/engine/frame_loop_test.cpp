/*
 * Tests the timing core: the order of hooks within a frame, callbacks and their subscriptions, and
 * how the scene tells when it next needs a frame. Scenes are stepped by hand with chosen frame
 * lengths, and hooks log what ran. A subscription object keeps its subscriber attached, so ending,
 * moving or overwriting it decides who hears the next raise. The quiet time depends on waiting
 * routines, running tweens and requests to stay awake.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/scene.h"

namespace {

TEST(FrameLoop, FixedStepsRunOnGameTimeBeforeFrameUpdates) {
    engine::Scene scene;
    std::vector<std::string> order;
    const engine::Subscription fixed = scene.onFixedUpdate([&] { order.push_back("fixed"); });
    const engine::Subscription update = scene.onUpdate([&] { order.push_back("update"); });
    const engine::Subscription end = scene.onEndOfFrame([&] { order.push_back("end"); });

    // A fixed step is 0.02 s, so 0.05 s holds two of them.
    scene.step(0.05);  // two fixed steps fit, 0.01 s carries over
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "update", "end"}));
    order.clear();
    scene.step(0.01);  // the carried 0.01 s completes a third
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "update", "end"}));
    order.clear();
    // With nothing carried over, 0.005 s is too short for a fixed step, but the frame hooks still
    // run. Three fixed steps in total give the 0.06 s below, against 0.065 s of frame time.
    scene.step(0.005);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end"}));
    EXPECT_NEAR(scene.clock().fixedTime(), 0.06, 1e-12);
    EXPECT_NEAR(scene.clock().time(), 0.065, 1e-12);
}

TEST(FrameLoop, AdvanceSecondsCoversAtLeastTheGivenGameTime) {
    engine::Scene scene;
    int fixedSteps = 0;
    const engine::Subscription counting = scene.onFixedUpdate([&] { ++fixedSteps; });
    scene.advanceSeconds(1.0);
    // One second takes 60 frames of the default length and 50 fixed steps of 0.02 s, so the two
    // counts differ.
    EXPECT_EQ(scene.clock().frameCount(), 60u);
    EXPECT_EQ(fixedSteps, 50);
}

TEST(FrameLoop, RotatingBodiesFollowTheirAngularVelocityOnFixedSteps) {
    engine::Scene scene;
    auto id = scene.bodies().add({0, 250});
    scene.advanceSeconds(1.0);
    // 50 fixed steps turn the body by 250 * 0.02 = 5 degrees each. The angle is compared without
    // wrapping.
    EXPECT_NEAR(scene.bodies().get(id)->angleDegrees, 250.0f, 1e-3f);
}

TEST(Callbacks, SubscribersRunInOrderAndEmptyRaiseIsSkipped) {
    engine::Callback<int> callback;
    callback.raise(1);  // no subscriber: nothing happens
    std::vector<std::string> calls;
    std::vector<engine::Subscription> late;
    const engine::Subscription a =
        callback.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const engine::Subscription b = callback.subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Subscribes once, from inside a running raise. The new subscriber must sit out raise(2)
        // and first hear raise(3).
        if (late.empty()) {
            late.push_back(
                callback.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); }));
        }
    });
    callback.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    calls.clear();
    callback.raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "late3"}));
}

TEST(Callbacks, ASubscriptionEndsWithItsOwnerAndMovesWithIt) {
    engine::Callback<> callback;
    int calls = 0;
    engine::Subscription kept;
    {
        engine::Subscription first = callback.subscribe([&] { ++calls; });
        // Ends with the block, so the raise below must not add its 100.
        const engine::Subscription ended = callback.subscribe([&] { calls += 100; });
        kept = std::move(first);  // the moved-from one ends nothing when it goes
    }
    callback.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(callback.hasSubscribers());
    kept = engine::Subscription{};  // overwriting ends it
    EXPECT_FALSE(callback.hasSubscribers());
    callback.raise();
    EXPECT_EQ(calls, 1);

    // A subscription may outlive its callback.
    auto shortLived = std::make_unique<engine::Callback<>>();
    engine::Subscription outliving = shortLived->subscribe([&] { ++calls; });
    shortLived.reset();
    // The callback is already destroyed, so ending the subscription must do nothing instead of
    // reaching into it.
    outliving.end();
}

TEST(Callbacks, SubscribersEndedDuringARaiseAreSkippedFromThenOn) {
    engine::Callback<> callback;
    std::vector<std::string> calls;
    engine::Subscription self, later, last;
    self = callback.subscribe([&] {
        calls.push_back("self");
        self.end();   // ends itself while it runs
        // Ending a subscriber that is still waiting its turn removes it from the raise in
        // progress, while "last" behind it must still be reached.
        later.end();  // and one that has not run yet
    });
    later = callback.subscribe([&] { calls.push_back("later"); });
    last = callback.subscribe([&] { calls.push_back("last"); });
    callback.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    callback.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
}

TEST(Callbacks, ASubscriberRaisingItsOwnCallbackSeesEndsAtOnce) {
    engine::Callback<int> callback;
    std::vector<int> calls;
    engine::Subscription outer, inner;
    outer = callback.subscribe([&](int depth) {
        calls.push_back(depth);
        // The depth check stops the recursion after one nested raise. inner has ended before that
        // raise, so neither 11 from the nested raise nor 10 from the outer one may appear.
        if (depth == 0) {
            inner.end();
            callback.raise(1);
        }
    });
    inner = callback.subscribe([&](int depth) { calls.push_back(10 + depth); });
    callback.raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_TRUE(callback.hasSubscribers());
}

// The flag is a reference written after the wait, so the caller's variable has to live until then.
engine::Routine waitThenFrames(bool& framesAhead) {
    co_await engine::waitSeconds(1);
    framesAhead = true;
    co_await engine::nextFrame();
}

TEST(FrameLoop, TheSceneIsQuietUntilItsNextTimedChange) {
    engine::Scene scene;
    const double now = scene.clock().time();
    // Infinity means that nothing is scheduled. A finite value is the game time of the next
    // change, and the current time means the next frame is needed.
    EXPECT_EQ(scene.quietUntil(), std::numeric_limits<double>::infinity());

    bool framesAhead = false;
    scene.routines().start(waitThenFrames(framesAhead));
    EXPECT_DOUBLE_EQ(scene.quietUntil(), now + 1);
    scene.advanceUntil([&] { return framesAhead; }, 100);
    EXPECT_EQ(scene.quietUntil(), scene.clock().time());  // it waits for a frame
    scene.step();
    EXPECT_EQ(scene.quietUntil(), std::numeric_limits<double>::infinity());

    float alpha = 0;
    scene.tweens().fade(alpha, 1, 0.5);
    // A running fade changes its value every frame, so the scene is not quiet for any of its 0.5
    // s.
    EXPECT_EQ(scene.quietUntil(), scene.clock().time());
    scene.advanceSeconds(0.6);
    EXPECT_EQ(scene.quietUntil(), std::numeric_limits<double>::infinity());

    // Asked for during a frame, the next frame comes; one more frame without asking, and not.
    const engine::Subscription hook = scene.onUpdate([&] {
        if (alpha < 2) scene.keepAwake();
        alpha += 1;
    });
    scene.step();
    EXPECT_EQ(scene.quietUntil(), scene.clock().time());
    scene.step();
    EXPECT_EQ(scene.quietUntil(), std::numeric_limits<double>::infinity());
}

TEST(FrameLoop, AHookStopsWhenItsSubscriptionEnds) {
    engine::Scene scene;
    int updates = 0;
    engine::Subscription update = scene.onUpdate([&] { ++updates; });
    scene.step();
    // The count stays at 1 because the second step no longer reaches the hook.
    update.end();
    scene.step();
    EXPECT_EQ(updates, 1);
}

}  // namespace
