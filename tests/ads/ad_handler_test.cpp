/*
 * Drives the advert handler against a service whose loads the test completes by hand, and checks
 * the log, the counter, the overlay and the switches. After start() one rewarded and one
 * interstitial load are waiting; a test answers them, raises the play action and then calls
 * fixedStep(). That step matters, because completions and close events only leave work behind, and
 * the refill and the hiding of the overlay happen in the step. The refill is 6 in a level and 7
 * outside one.
 */
#include <gtest/gtest.h>

#include "ad_fixture.h"

namespace game::testing {
namespace {

using AdHandlerTest = AdFixture;

TEST_F(AdHandlerTest, StartReportsAdaptersPreloadsBothAndRefillsTheCounter) {
    start();
    EXPECT_TRUE(logged("Adapter: HouseAds is initialized."));
    EXPECT_TRUE(logged("Adapter: Elsewhere not ready."));
    EXPECT_EQ(sdk.interstitialUnitIds, std::vector<std::string>{handler.interstitialAdUnitId});
    EXPECT_EQ(sdk.rewardedUnitIds, std::vector<std::string>{handler.rewardAddUnitId});
    EXPECT_FALSE(adLoadingScreen.canvasActive);
    EXPECT_EQ(counter.currentNumber, 7);  // the preload's refill, sandbox limit
}

TEST_F(AdHandlerTest, PreloadedAdvertInALevelShowsAndRefillsAtTheNextFixedStep) {
    start();
    // Answers the load that start() requested, so it can only come after start(); with no load
    // waiting there would be no completion to call.
    auto ad = sdk.deliverRewarded();
    ASSERT_TRUE(handler.rewardPreLoadComplete());
    outOfAttempts(true);

    playAdAction.raise();
    EXPECT_TRUE(adLoadingScreen.canvasActive);
    EXPECT_EQ(ad->shows, 1);
    // Showing uses up the preloaded advert, so the handler reports nothing ready until another
    // load completes.
    EXPECT_FALSE(handler.rewardPreLoadComplete());
    EXPECT_EQ(counter.currentNumber, 0);  // the counter changes only in the fixed step

    fixedStep();
    EXPECT_FALSE(adLoadingScreen.canvasActive);
    EXPECT_EQ(counter.currentNumber, 6);

    // The test advert keeps the callback passed to show(), which lets the grant be raised later
    // than the show, as a viewer finishing the advert would.
    ad->onReward({1, "Retries"});
    EXPECT_TRUE(logged("Rewarded ad granted a reward: 1 Retries"));

    // Closing starts the next preload, whose refill also waits for the fixed step.
    counter.setNumber(0);
    ad->onAdFullScreenContentClosed();
    EXPECT_TRUE(ad->destroyed);
    // One load came from start() and the second from closing the advert.
    EXPECT_EQ(sdk.rewardedLoads.size(), 2u);
    EXPECT_EQ(counter.currentNumber, 0);
    fixedStep();
    EXPECT_EQ(counter.currentNumber, 6);
}

// Every on-demand request ends with the overlay hidden and the after-advert count, however the
// advert service answers.
TEST_F(AdHandlerTest, OnDemandRequestRefillsWhateverTheOutcome) {
    // Error and Neither complete the load without an advert. The other three deliver one and
    // differ only in whether it can be shown and whether show() raises the failed event.
    enum class Outcome { Error, Neither, Shown, CannotShow, FailsToShow };
    struct Case {
        Outcome outcome;
        bool levelMode;
        int expectedCount;
        const char* expectedLog;
    };
    // The count depends on the mode alone, 6 in a level and 7 outside, whatever the outcome. Error
    // is listed twice because the two modes log different messages for the same failure.
    const Case cases[] = {
        {Outcome::Error, true, 6, "Rewarded ad failed to load an ad with error : no fill"},
        {Outcome::Error, false, 7,
         "HandleRewardedAdFailedToLoad event received with message: no fill"},
        {Outcome::Neither, false, 7,
         "Unexpected error: Rewarded load event fired with null ad and null error."},
        {Outcome::Shown, true, 6, "Showing rewarded ad."},
        {Outcome::CannotShow, true, 6, "Rewarded ad is not ready yet."},
        {Outcome::FailsToShow, false, 7,
         "Rewarded ad failed to open full screen content with error : no player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedLog);
        // Each case gets its own service, overlay and handler, so loads and completion flags
        // cannot carry over. The scene, platform and counter are still the fixture's.
        TestAdSdk service;
        AdLoadingScreen overlay;
        AdHandler ads{{scene, service, platform, overlay, notifications, counter,
                       [this]() -> const SaveDAO& { return record; }, [this] { return draw; }}};
        engine::Callback<> playAd, syncComplete;
        overlay.start(ads.hideLoadingAction);
        ads.start(playAd, syncComplete);
        // Failing the preload leaves nothing ready, which forces the play action below to request
        // a second load.
        service.rewardedLoads.back()(nullptr, AdError{"preload failed"});
        EXPECT_FALSE(ads.rewardPreLoadComplete());
        outOfAttempts(c.levelMode);

        playAd.raise();
        ASSERT_EQ(service.rewardedLoads.size(), 2u);  // fetched on demand
        EXPECT_TRUE(overlay.canvasActive);
        // Zero differs from both expected counts, so the checks below can tell a refill that is
        // still waiting from one that has been applied.
        counter.setNumber(0);
        auto ad = std::make_shared<TestRewardedAd>();
        ad->canShow = c.outcome != Outcome::CannotShow;
        ad->failOnShow = c.outcome == Outcome::FailsToShow;
        switch (c.outcome) {
            case Outcome::Error:
                service.rewardedLoads.back()(nullptr, AdError{"no fill"});
                break;
            case Outcome::Neither:
                service.rewardedLoads.back()(nullptr, std::nullopt);
                break;
            default:
                service.rewardedLoads.back()(ad, std::nullopt);
                break;
        }
        // The completion has already been noted here while the counter is still 0; only the fixed
        // step turns the note into a refill.
        EXPECT_TRUE(ads.rewardCompleted());
        EXPECT_EQ(counter.currentNumber, 0);
        fixedStep();
        EXPECT_FALSE(overlay.canvasActive);
        EXPECT_EQ(counter.currentNumber, c.expectedCount);
        EXPECT_TRUE(logged(c.expectedLog));
    }
}

TEST_F(AdHandlerTest, WithoutInternetOnlyTheNotificationShows) {
    start();
    sdk.deliverRewarded();
    // The connection drops after the advert was delivered, so a shortage of adverts cannot be what
    // stops the show.
    platform.reachable = false;
    outOfAttempts(true);

    playAdAction.raise();
    fixedStep();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error. Check internet connection!");
    EXPECT_EQ(messages[0].time, NotifyTime::MEDIUM);
    EXPECT_FALSE(adLoadingScreen.canvasActive);
    EXPECT_EQ(counter.currentNumber, 0);
    EXPECT_EQ(sdk.rewardedLoads.size(), 1u);
    EXPECT_TRUE(handler.rewardPreLoadComplete());  // still there for when the connection is back
}

TEST_F(AdHandlerTest, InterstitialOfferFollowsLevelSwitchAndProbability) {
    struct Case {
        int nextLevel;
        bool enabled;
        float probability;
        float draw;
        bool expectShown;
    };
    // Level 1 gets no offer even at probability 1, and the switch overrides the probability.
    // Otherwise the advert shows when the draw is at most the probability: 0.25 against 0.25
    // shows, 0.26 does not, and a draw of 0 shows even at probability 0.
    const Case cases[] = {
        {1, true, 1.0f, 0.0f, false},   {2, false, 1.0f, 0.0f, false},
        {2, true, 1.0f, 1.0f, true},    {5, true, 0.0f, 0.0f, true},
        {2, true, 0.0f, 0.01f, false},  {3, true, 0.25f, 0.25f, true},
        {3, true, 0.25f, 0.26f, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.nextLevel << " p " << c.probability << " draw " << c.draw);
        // No advert is closed in this loop, so no new load is requested and each round answers the
        // same completion again, replacing the advert the handler holds.
        auto ad = sdk.deliverInterstitial();
        const auto loadsBefore = sdk.interstitialLoads.size();
        handler.enableInterstitialAds = c.enabled;
        handler.interstitialShowProbability = c.probability;
        draw = c.draw;
        handler.showInterstitialAd(c.nextLevel);
        EXPECT_EQ(ad->shows, c.expectShown ? 1 : 0);
        // Shown or not, the loaded one stays until it closes.
        EXPECT_EQ(sdk.interstitialLoads.size(), loadsBefore);
        EXPECT_FALSE(ad->destroyed);
    }
}

TEST_F(AdHandlerTest, InterstitialNotReadyIsFetchedForNextTimeAndReloadsAfterClosing) {
    start();
    handler.enableInterstitialAds = true;
    handler.interstitialShowProbability = 1;
    handler.showInterstitialAd(2);  // nothing loaded yet
    EXPECT_EQ(sdk.interstitialLoads.size(), 2u);

    // The front entry is the load from start(), answered late and twice. Neither failure requests
    // another load, as the final count of 3 shows: start, the offer with nothing loaded, and the
    // close.
    sdk.interstitialLoads.front()(nullptr, AdError{"late"});
    EXPECT_TRUE(logged("Interstitial ad failed to load an ad with error : late"));
    sdk.interstitialLoads.front()(nullptr, std::nullopt);
    EXPECT_TRUE(
        logged("Unexpected error: Interstitial load event fired with null ad and null error."));

    auto ad = sdk.deliverInterstitial();
    EXPECT_TRUE(logged("Interstitial ad loaded with response : test interstitial"));
    handler.showInterstitialAd(2);
    EXPECT_EQ(ad->shows, 1);
    ad->onAdFullScreenContentClosed();
    EXPECT_TRUE(ad->destroyed);
    EXPECT_TRUE(logged("Destroying interstitial ad."));
    EXPECT_EQ(sdk.interstitialLoads.size(), 3u);
}

TEST_F(AdHandlerTest, SyncCompleteTakesTheSwitchesFromTheRecord) {
    start();
    record.enableBannerAds = false;
    record.enableInterstitialAds = false;
    record.interstitialAddProbability = 0.75f;
    // The handler works from its own copies, so changing the record has no effect until the sync
    // action is raised.
    EXPECT_TRUE(handler.enableBannerAds);
    onSyncCompleteAction.raise();
    EXPECT_FALSE(handler.enableBannerAds);
    EXPECT_FALSE(handler.enableInterstitialAds);
    EXPECT_EQ(handler.interstitialShowProbability, 0.75f);
}

TEST_F(AdHandlerTest, BannerOnTheBoardIsDestroyedAtHomeAndRequestedAgain) {
    start();
    handler.enableBannerAds = false;
    handler.showBannerAdd();
    EXPECT_TRUE(sdk.banners.empty());

    handler.enableBannerAds = true;
    sdk.scale = 2.75f;
    platform.width = 1080;
    handler.showBannerAdd();
    ASSERT_EQ(sdk.banners.size(), 1u);
    auto first = sdk.banners[0];
    // The width is half the screen divided by the scale cut to a whole number: 1080 / 2 = 540, and
    // 2.75 counts as 2, giving 270.
    EXPECT_EQ(sdk.bannerWidthsAsked, std::vector<int>{270});
    EXPECT_EQ(first->unitId, handler.bannerAddUnitId);
    EXPECT_TRUE(first->loadRequested);
    // Requesting and showing are separate steps; the view stays hidden until its loaded event
    // arrives.
    EXPECT_FALSE(first->shown);
    first->onBannerAdLoaded();
    EXPECT_TRUE(first->shown);
    EXPECT_TRUE(logged("Banner Add load  success"));

    handler.removeBannerAd();
    EXPECT_EQ(first->destroys, 1);
    handler.showBannerAdd();
    EXPECT_EQ(first->destroys, 2);  // the kept handle is destroyed again by the next request
    EXPECT_EQ(sdk.banners.size(), 2u);
}

TEST_F(AdHandlerTest, DisplayScaleBelowOneGivesNoBanner) {
    start();
    handler.enableBannerAds = true;
    // Cut to a whole number this scale is 0, which cannot serve as a divisor, so the handler gives
    // up before asking for a size. The single width recorded at the end, 1280 / 2 / 1 = 640,
    // confirms that.
    sdk.scale = 0.75f;
    handler.showBannerAdd();
    EXPECT_TRUE(sdk.banners.empty());
    sdk.scale = 1;
    handler.showBannerAdd();
    EXPECT_EQ(sdk.bannerWidthsAsked, std::vector<int>{640});
}

}  // namespace
}  // namespace game::testing
