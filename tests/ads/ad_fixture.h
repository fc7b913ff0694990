/*
 * Builds an AdHandler with everything it depends on and records the messages and log lines it
 * causes. A test sets the state it needs, calls start(), steps the scene and then checks what was
 * recorded.
 */
#pragma once
// An advert handler over the test service, wired as the board scene wires it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/ads/ad_handler.h"
#include "game/notifications/notification_controller.h"
#include "game/notifications/notification_screen.h"
#include "test_ad_sdk.h"

namespace game::testing {

class AdFixture : public ::testing::Test {
  protected:
    AdFixture() {
        engine::AppLog::startCapture();
        subscriptions.push_back(
            notifications.onMessage.subscribe([this](const std::string& text, NotifyTime time) {
                messages.push_back({text, time});
            }));
    }
    ~AdFixture() override { engine::AppLog::stopCapture(); }

    // Left to the test rather than the constructor, so that state and callbacks can be set up
    // first.
    void start() {
        adLoadingScreen.start(handler.hideLoadingAction);
        handler.start(playAdAction, onSyncCompleteAction);
    }
    // A fixed step runs in the first frame that covers 0.02 s of game time.
    void fixedStep() { scene.step(engine::FrameClock::kFixedDeltaTime); }
    // The mode is set first, so whatever setNumber() triggers already sees it.
    void outOfAttempts(bool levelMode) {
        counter.levelMode = levelMode;
        counter.setNumber(0);
    }
    // Matches whole lines only, not parts of them.
    bool logged(const std::string& line) const {
        const auto& lines = engine::AppLog::captured();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    struct Message {
        std::string text;
        NotifyTime time;
    };

    // Members are built in this order, and the later ones take references to the earlier, so the
    // handler must stay below what it is given.
    engine::Scene scene;
    NotificationScreen notificationScreen{scene};
    NotificationController notifications{notificationScreen};
    std::vector<Message> messages;
    RetryCounter counter;
    AdLoadingScreen adLoadingScreen;
    SaveDAO record;
    float draw = 0.5f;
    TestAdSdk sdk;
    TestAdPlatform platform;
    engine::Callback<> playAdAction, onSyncCompleteAction;
    // Both lambdas read their member when called, so a test may change record or draw after the
    // handler exists.
    AdHandler handler{{scene, sdk, platform, adLoadingScreen, notifications, counter,
                       [this]() -> const SaveDAO& { return record; }, [this] { return draw; }}};
    // Declared last and so destroyed first, while the messages and notifications its callback
    // involves still exist.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace game::testing
