/*
 * Checks how messages pass from the controller to the screen, which shows one at a time, fades it
 * over its display time and queues later ones. The tests move the scene clock and read the
 * screen's text, alpha and number of waiting messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "game/notifications/notification_controller.h"

namespace {

struct Notifications : ::testing::Test {
    engine::Scene scene;
    game::NotificationScreen screen{scene};
    game::NotificationController controller{screen};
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
        // The fade spans the whole display time, so halfway through, alpha is about one half.
        EXPECT_NEAR(screen.alpha(), 0.5f, 0.02f);
        // Probes just before and just after the end: for SHORT, the message is still there at 1.95
        // s and gone at 2.05 s. The screen is then idle, so the next case is shown at once instead
        // of queued.
        scene.advanceSeconds(c.seconds / 2 - 0.05);
        EXPECT_TRUE(screen.active());
        scene.advanceSeconds(0.1);
        EXPECT_FALSE(screen.active());
    }
}

// A later message waits its turn: the first keeps its full time, then the next gets its own.
TEST_F(Notifications, ANewerMessageWaitsForTheShownOneAndRepeatsAreNotQueued) {
    controller.displayWarningMessage("Save file unreadable", game::NotifyTime::LONG);
    scene.advanceSeconds(1.0);
    controller.displayWarningMessage("lamp Saved Successfully", game::NotifyTime::SHORT);
    controller.displayWarningMessage("lamp Saved Successfully", game::NotifyTime::SHORT);
    controller.displayWarningMessage("Save file unreadable", game::NotifyTime::LONG);
    EXPECT_EQ(screen.text(), "Save file unreadable");
    // Only one message waits: the second "lamp" text repeats a queued one, and the last text
    // repeats the one on screen.
    EXPECT_EQ(screen.waiting(), 1u);
    scene.advanceSeconds(8.9);
    EXPECT_EQ(screen.text(), "Save file unreadable");
    // At 9.9 of 10 seconds, 0.01 of the alpha is left.
    EXPECT_NEAR(screen.alpha(), 0.01f, 0.02f);
    scene.advanceSeconds(0.2);
    EXPECT_EQ(screen.text(), "lamp Saved Successfully");
    EXPECT_GT(screen.alpha(), 0.9f) << "it starts afresh, not part-faded";
    scene.advanceSeconds(2.0);
    EXPECT_FALSE(screen.active());
    EXPECT_EQ(screen.waiting(), 0u);
}

TEST_F(Notifications, ControllerReportsEveryMessage) {
    std::vector<std::string> told;
    const engine::Subscription telling = controller.onMessage.subscribe(
        [&](const std::string& m, game::NotifyTime) { told.push_back(m); });
    controller.displayWarningMessage("Short Circuit Alert!", game::NotifyTime::SHORT);
    controller.displayWarningMessage("Saved Successfully", game::NotifyTime::MEDIUM);
    // No scene time passes, so the second message is reported at once although the first still
    // holds the screen.
    EXPECT_EQ(told, (std::vector<std::string>{"Short Circuit Alert!", "Saved Successfully"}));
}

}  // namespace
