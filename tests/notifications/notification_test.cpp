#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "game/notifications/notification_controller.h"

namespace {

struct Notifications : ::testing::Test {
    engine::Scene scene;
    game::NotificationScreen screen{scene};
    game::NotificationController controller{screen};
    void SetUp() override { screen.start(); }
};

TEST_F(Notifications, StaysForItsDisplayTimeFadingLinearly) {
    const struct {
        game::NotifyTime time;
        double seconds;
    } cases[] = {
        {game::NotifyTime::SHORT, 2}, {game::NotifyTime::MEDIUM, 5}, {game::NotifyTime::LONG, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        controller.displayWarningMessage("Saved", c.time);
        EXPECT_TRUE(screen.active());
        EXPECT_EQ(screen.text(), "Saved");
        EXPECT_EQ(screen.alpha(), 1.0f);
        scene.advanceSeconds(c.seconds / 2);
        EXPECT_NEAR(screen.alpha(), 0.5f, 0.02f);
        scene.advanceSeconds(c.seconds / 2 - 0.05);
        EXPECT_TRUE(screen.active());
        scene.advanceSeconds(0.1);
        EXPECT_FALSE(screen.active());
    }
}

TEST_F(Notifications, NewerMessageReplacesTheShownOneAndKeepsItsFullTime) {
    controller.displayWarningMessage("first", game::NotifyTime::SHORT);
    scene.advanceSeconds(1.5);
    controller.displayWarningMessage("second", game::NotifyTime::SHORT);
    EXPECT_EQ(screen.text(), "second");
    EXPECT_EQ(screen.alpha(), 1.0f);
    scene.advanceSeconds(1.0);  // past the first message's end
    EXPECT_TRUE(screen.active());
    EXPECT_EQ(screen.text(), "second");
    EXPECT_NEAR(screen.alpha(), 0.5f, 0.02f);
    scene.advanceSeconds(1.1);
    EXPECT_FALSE(screen.active());
}

TEST_F(Notifications, ControllerReportsEveryMessage) {
    std::vector<std::string> told;
    const engine::Subscription telling = controller.onMessage.subscribe(
        [&](const std::string& m, game::NotifyTime) { told.push_back(m); });
    controller.displayWarningMessage("Short Circuit Alert!", game::NotifyTime::SHORT);
    controller.displayWarningMessage("Saved Successfully", game::NotifyTime::MEDIUM);
    EXPECT_EQ(told, (std::vector<std::string>{"Short Circuit Alert!", "Saved Successfully"}));
}

}  // namespace
