// The advert service may answer on a thread of its own: the counter and the overlay still
// change only in the fixed step, on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "ad_fixture.h"

namespace game::testing {
namespace {

using AdThreadsTest = AdFixture;

template <class Fn>
void onAnotherThread(Fn fn) {
    std::thread(std::move(fn)).join();
}

TEST_F(AdThreadsTest, CompletionsAndEventsFromAnotherThreadAreAppliedInTheFixedStep) {
    start();
    std::shared_ptr<TestRewardedAd> ad;
    onAnotherThread([&] { ad = sdk.deliverRewarded(); });
    EXPECT_TRUE(handler.rewardPreLoadComplete());

    outOfAttempts(true);
    playAdAction.raise();
    EXPECT_EQ(ad->shows, 1);
    fixedStep();
    EXPECT_EQ(counter.currentNumber, 6);

    counter.setNumber(0);
    onAnotherThread([&] { ad->onAdFullScreenContentClosed(); });
    EXPECT_EQ(counter.currentNumber, 0);
    EXPECT_TRUE(handler.rewardCompleted());
    fixedStep();
    EXPECT_EQ(counter.currentNumber, 6);
    EXPECT_FALSE(adLoadingScreen.canvasActive);

    // The next preload and an on-demand failure, both answered elsewhere.
    onAnotherThread([&] { ad = sdk.deliverRewarded(); });
    EXPECT_TRUE(handler.rewardPreLoadComplete());
    outOfAttempts(false);
    ad->canShow = false;
    playAdAction.raise();
    counter.setNumber(0);
    onAnotherThread([&] { sdk.rewardedLoads.back()(nullptr, AdError{"timeout"}); });
    EXPECT_TRUE(adLoadingScreen.canvasActive);
    EXPECT_EQ(counter.currentNumber, 0);
    fixedStep();
    EXPECT_FALSE(adLoadingScreen.canvasActive);
    EXPECT_EQ(counter.currentNumber, 7);
}

// Completions racing the main thread's requests: run under the thread sanitizer this shows any
// unguarded handle or flag.
TEST_F(AdThreadsTest, ServiceThreadRacingTheMainThreadKeepsEveryGrant) {
    start();
    handler.enableInterstitialAds = true;
    outOfAttempts(false);
    for (int round = 0; round < 50; ++round) {
        auto ad = std::make_shared<TestRewardedAd>();
        const AdLoadCompletion<RewardedAd> done = sdk.rewardedLoads.back();
        std::thread service([&] {
            done(ad, std::nullopt);
            ad->onAdFullScreenContentClosed();
        });
        static_cast<void>(handler.ShowRewardAd());
        handler.showInterstitialAd(2);
        service.join();
        counter.setNumber(0);
        fixedStep();
        EXPECT_EQ(counter.currentNumber, 7);
    }
}

}  // namespace
}  // namespace game::testing
