/*
 * Runs the advert handler over HouseAdSdk, whose cards become ready without the test completing a
 * load. Tests open a card through the play action or the show calls, read what is on screen from
 * shownAd() and shownBanner(), and dismiss it with closeShownAd(). Scene time drives the rewarded
 * countdown, while the refill and the hiding of the overlay wait for a fixed step.
 */
#include "game/ads/house_ads.h"

#include <gtest/gtest.h>

#include "ad_fixture.h"

namespace game::testing {
namespace {

// The handler over the game's own cards, as the board scene runs it.
class HouseAdsTest : public AdFixture {
  protected:
    HouseAdsTest() {
        adLoadingScreen.start(house.hideLoadingAction);
        house.start(playAdAction, onSyncCompleteAction);
    }
    // Declared before the handler that is built on it, since members are constructed in this order
    // and destroyed in reverse.
    HouseAdSdk houseSdk{scene};
    AdHandler house{{scene, houseSdk, platform, adLoadingScreen, notifications, counter,
                     [this]() -> const SaveDAO& { return record; }, [this] { return draw; }}};
};

TEST_F(HouseAdsTest, RewardedCardCountsDownFiveSecondsBeforeItCanClose) {
    EXPECT_TRUE(logged("Adapter: HouseAds is initialized."));
    ASSERT_TRUE(house.rewardPreLoadComplete());
    outOfAttempts(true);

    playAdAction.raise();
    auto shown = houseSdk.shownAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, HouseAdKind::Rewarded);
    EXPECT_EQ(shown->countdownSeconds, 5);
    EXPECT_FALSE(shown->closable);
    EXPECT_FALSE(houseSdk.closeShownAd());

    // The refill follows from showing the card, not from the reward: the counter is already 6
    // while the countdown runs and no grant has been logged.
    fixedStep();
    EXPECT_EQ(counter.currentNumber, 6);
    EXPECT_FALSE(adLoadingScreen.canvasActive);

    // The countdown rounds up, so the half second left after 4.5 still reads 1 and keeps the card
    // open. At 5.0 it reaches 0, and the grant and the right to close come together.
    scene.advanceSeconds(4.5);
    EXPECT_EQ(houseSdk.shownAd()->countdownSeconds, 1);
    EXPECT_FALSE(houseSdk.closeShownAd());
    EXPECT_FALSE(logged("Rewarded ad granted a reward: 1 Retries"));
    scene.advanceSeconds(0.5);
    EXPECT_TRUE(houseSdk.shownAd()->closable);
    EXPECT_EQ(houseSdk.shownAd()->countdownSeconds, 0);
    EXPECT_TRUE(logged("Rewarded ad granted a reward: 1 Retries"));

    EXPECT_TRUE(houseSdk.closeShownAd());
    EXPECT_FALSE(houseSdk.shownAd());
    fixedStep();
    EXPECT_EQ(counter.currentNumber, 6);
    EXPECT_TRUE(house.rewardPreLoadComplete());  // the next card is ready at once

    // A second press shows the next card.
    playAdAction.raise();
    ASSERT_TRUE(houseSdk.shownAd());
    EXPECT_NE(houseSdk.shownAd()->card, shown->card);
}

TEST_F(HouseAdsTest, InterstitialCardClosesAtOnceAndTheNextOneLoads) {
    house.enableInterstitialAds = true;
    house.interstitialShowProbability = 1;
    house.showInterstitialAd(2);
    const auto shown = houseSdk.shownAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, HouseAdKind::Interstitial);
    EXPECT_TRUE(shown->closable);
    EXPECT_TRUE(houseSdk.closeShownAd());
    EXPECT_TRUE(logged("Destroying interstitial ad."));
    // This can only show a card because closing the previous one loaded the next.
    house.showInterstitialAd(3);
    EXPECT_TRUE(houseSdk.shownAd());
}

TEST_F(HouseAdsTest, BannerStripShowsUntilHome) {
    house.enableBannerAds = true;
    platform.width = 1280;
    house.showBannerAdd();
    const auto banner = houseSdk.shownBanner();
    ASSERT_TRUE(banner);
    // Half of the 1280 pixel screen.
    EXPECT_EQ(banner->size.width, 640);
    EXPECT_LE(banner->size.height, 50);
    EXPECT_FALSE(banner->card->bannerLine.empty());
    house.removeBannerAd();
    EXPECT_FALSE(houseSdk.shownBanner());
    house.showBannerAdd();
    EXPECT_TRUE(houseSdk.shownBanner());
}

}  // namespace
}  // namespace game::testing
