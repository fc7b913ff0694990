#pragma once
// An advert service the test drives by hand: every load waits until the test completes it, with
// an advert, an error or neither, on whichever thread the test chooses.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_sdk.h"

namespace game::testing {

class TestRewardedAd final : public RewardedAd {
  public:
    bool canShow = true;
    bool failOnShow = false;  // raises the failed event from show, as a broken player would
    int shows = 0;
    bool destroyed = false;
    // Empty until show() is called, and replaced by each later show. Calling it while empty
    // throws.
    std::function<void(const Reward&)> onReward;

    bool canShowAd() const override { return canShow; }
    std::string responseInfo() const override { return "test rewarded"; }
    void destroy() override { destroyed = true; }
    void show(std::function<void(const Reward&)> onUserEarnedReward) override {
        ++shows;
        onReward = std::move(onUserEarnedReward);
        // The event is raised before show() returns, so the handler is re-entered in the middle of
        // its own call. The check skips the event when no handler has been set.
        if (failOnShow && onAdFullScreenContentFailed) onAdFullScreenContentFailed({"no player"});
    }
};

class TestInterstitialAd final : public InterstitialAd {
  public:
    bool canShow = true;
    int shows = 0;
    bool destroyed = false;

    bool canShowAd() const override { return canShow; }
    std::string responseInfo() const override { return "test interstitial"; }
    void destroy() override { destroyed = true; }
    void show() override { ++shows; }
};

class TestBannerView final : public BannerView {
  public:
    std::string unitId;
    AdSize size;
    bool loadRequested = false;
    bool shown = false;
    // A count rather than a flag, so that a test can see a second destroy of the same view.
    int destroys = 0;

    void loadAd(const AdRequest&) override { loadRequested = true; }
    void show() override { shown = true; }
    void destroy() override { ++destroys; }
};

class TestAdSdk final : public AdSdk {
  public:
    // One adapter of each state, so that a single start exercises both log messages.
    std::vector<AdapterStatus> adapters{{"HouseAds", AdapterState::Ready},
                                        {"Elsewhere", AdapterState::NotReady}};
    float scale = 1;
    std::vector<std::string> rewardedUnitIds, interstitialUnitIds;
    std::vector<AdLoadCompletion<RewardedAd>> rewardedLoads;
    std::vector<AdLoadCompletion<InterstitialAd>> interstitialLoads;
    std::vector<int> bannerWidthsAsked;
    std::vector<std::shared_ptr<TestBannerView>> banners;

    void initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) override {
        // Answers before initialize() returns, so whatever the handler does on completion runs
        // inside its own call.
        onDone(adapters);
    }
    void loadRewardedAd(const std::string& unitId, const AdRequest&,
                        AdLoadCompletion<RewardedAd> onDone) override {
        rewardedUnitIds.push_back(unitId);
        rewardedLoads.push_back(std::move(onDone));
    }
    void loadInterstitialAd(const std::string& unitId, const AdRequest&,
                            AdLoadCompletion<InterstitialAd> onDone) override {
        interstitialUnitIds.push_back(unitId);
        interstitialLoads.push_back(std::move(onDone));
    }
    AdSize currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) override {
        // Keeps the width exactly as asked, which lets tests check the handler's arithmetic; the
        // height is always 50.
        bannerWidthsAsked.push_back(widthDp);
        return {widthDp, 50};
    }
    std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition) override {
        auto banner = std::make_shared<TestBannerView>();
        banner->unitId = unitId;
        banner->size = size;
        // The list shares ownership with the caller, so a view can still be inspected after the
        // handler has let go of it.
        banners.push_back(banner);
        return banner;
    }
    float deviceScale() const override { return scale; }

    // Completes the newest rewarded load with a fresh advert and answers it.
    std::shared_ptr<TestRewardedAd> deliverRewarded() {
        auto ad = std::make_shared<TestRewardedAd>();
        // Needs at least one requested load, since back() on an empty vector is undefined. The
        // completion runs on the calling thread, so a test picks the thread by where it calls
        // this.
        rewardedLoads.back()(ad, std::nullopt);
        return ad;
    }
    std::shared_ptr<TestInterstitialAd> deliverInterstitial() {
        auto ad = std::make_shared<TestInterstitialAd>();
        interstitialLoads.back()(ad, std::nullopt);
        return ad;
    }
};

class TestAdPlatform final : public AdPlatform {
  public:
    bool reachable = true;
    int width = 1280;
    bool internetReachable() const override { return reachable; }
    int screenWidthPixels() const override { return width; }
};

}  // namespace game::testing
