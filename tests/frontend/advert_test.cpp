// The house adverts in the real window loop: what the player sees and can press.
#include <gtest/gtest.h>

#include "app_driver.h"

namespace frontend::testing {
namespace {

bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class AdvertScreen : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }
    game::AdHandler& ads() { return d.session().adHandler; }
    const UiArea* area(const std::string& name) { return d.app().uiAreas().find(name); }

    AppDriver d;
};

// Out of attempts in the sandbox: the outcome dialog's advert button brings the card, and the
// attempts are back once it is requested.
TEST_F(AdvertScreen, RewardedCardCoversTheBoardAndClosesOnlyAfterItsCountdown) {
    d.session().toolbox.retryCounter.setNumber(0);
    ASSERT_TRUE(d.click("simulate"));
    d.seconds(1);
    game::LevelStatusScreen& status = d.session().levelStatusScreen;
    ASSERT_EQ(status.variant(), game::StatusVariant::GameOverInSandbox);
    EXPECT_EQ(status.adPlayButtonText.text, "Get 7 Extra Retries");
    status.adPlayButton.click();
    d.frames();
    EXPECT_EQ(d.session().toolbox.retryCounter.currentNumber, 7);
    ASSERT_TRUE(area("ad.card"));
    EXPECT_FALSE(area("ad.close"));
    // The card takes every press: the simulate button beneath does not start a run.
    const PixelPoint simulate = d.areaCentre("simulate");
    d.mouse(SDL_MOUSEBUTTONDOWN, simulate.x, simulate.y);
    d.mouse(SDL_MOUSEBUTTONUP, simulate.x, simulate.y);
    d.key(SDLK_SPACE);
    d.frames();
    EXPECT_FALSE(d.session().toolbox.simulateToggleObject.isOn());
    d.key(SDLK_ESCAPE);
    EXPECT_TRUE(d.session().houseAds.shownAd()) << "Escape waits for the countdown too";

    d.seconds(5);
    ASSERT_TRUE(d.click("ad.close"));
    EXPECT_FALSE(d.session().houseAds.shownAd());
    EXPECT_FALSE(area("ad.cover"));
    EXPECT_TRUE(d.click("simulate"));
    EXPECT_TRUE(d.session().toolbox.simulateToggleObject.isOn());
}

TEST_F(AdvertScreen, InterstitialClosesAtOnceWithEscape) {
    ads().enableInterstitialAds = true;
    ads().interstitialShowProbability = 1;
    ads().showInterstitialAd(2);
    d.frames();
    EXPECT_TRUE(area("ad.close"));
    d.key(SDLK_ESCAPE);
    EXPECT_FALSE(d.session().houseAds.shownAd());
}

TEST_F(AdvertScreen, BannerOpensWithTheBoardClearOfItsControlsAndIsGoneAtHome) {
    for (const WindowSize size : {WindowSize{1280, 720}, WindowSize{640, 480}}) {
        SCOPED_TRACE(size.width);
        SDL_SetWindowSize(d.window(), size.width, size.height);
        d.session().menus.openCircuitEditor();  // the board opens: a banner is requested
        d.seconds(1);
        const UiArea* banner = area("ad.banner");
        ASSERT_TRUE(banner);
        EXPECT_GT(banner->rect.w, 0);
        for (const char* control : {"simulate", "tool.lineDraw", "undo", "toolbox.home"}) {
            const UiArea* other = area(control);
            ASSERT_TRUE(other) << control;
            EXPECT_FALSE(overlaps(banner->rect, other->rect)) << control;
        }
        d.session().menus.showMainMenu();
        d.frames();
        EXPECT_FALSE(d.session().houseAds.shownBanner()) << "home destroys the banner";
    }
}

}  // namespace
}  // namespace frontend::testing
