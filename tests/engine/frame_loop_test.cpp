#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/scene.h"

namespace {

TEST(FrameLoop, FixedStepsRunOnGameTimeBeforeFrameUpdates) {
    engine::Scene scene;
    std::vector<std::string> order;
    scene.onFixedUpdate([&] { order.push_back("fixed"); });
    scene.onUpdate([&] { order.push_back("update"); });
    scene.onEndOfFrame([&] { order.push_back("end"); });

    scene.step(0.05);  // two fixed steps fit, 0.01 s carries over
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "update", "end"}));
    order.clear();
    scene.step(0.01);  // the carried 0.01 s completes a third
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "update", "end"}));
    order.clear();
    scene.step(0.005);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end"}));
    EXPECT_NEAR(scene.clock().fixedTime(), 0.06, 1e-12);
    EXPECT_NEAR(scene.clock().time(), 0.065, 1e-12);
}

TEST(FrameLoop, AdvanceSecondsCoversAtLeastTheGivenGameTime) {
    engine::Scene scene;
    int fixedSteps = 0;
    scene.onFixedUpdate([&] { ++fixedSteps; });
    scene.advanceSeconds(1.0);
    EXPECT_EQ(scene.clock().frameCount(), 60u);
    EXPECT_EQ(fixedSteps, 50);
}

TEST(FrameLoop, RotatingBodiesFollowTheirAngularVelocityOnFixedSteps) {
    engine::Scene scene;
    auto id = scene.bodies().add({0, 250});
    scene.advanceSeconds(1.0);
    EXPECT_NEAR(scene.bodies().get(id)->angleDegrees, 250.0f, 1e-3f);
}

TEST(Callbacks, SubscribersRunInOrderAndEmptyRaiseIsSkipped) {
    engine::Callback<int> callback;
    callback.raise(1);  // no subscriber: nothing happens
    std::vector<std::string> calls;
    callback.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    callback.subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        callback.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    callback.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    calls.clear();
    callback.raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "late3"}));
}

}  // namespace
