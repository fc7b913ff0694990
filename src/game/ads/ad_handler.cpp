/*
 * Loads, shows and replaces the three adverts. Service completions store a handle under the mutex,
 * and callers copy it out before using it. A rewarded request shows the loading screen, then
 * either shows the preloaded advert or loads one to show on arrival; rewardCompleted_ tells the
 * fixed step to hide the screen and refill the attempts. Closing a full-screen advert starts the
 * next load. The callbacks capture this, so the handler must outlive the service's use of them.
 */
#include "game/ads/ad_handler.h"

#include <utility>

#include "engine/app_log.h"

namespace game {
namespace {

std::string errorText(const std::optional<AdError>& error) {
    return error ? error->message : std::string();
}

}  // namespace

AdHandler::AdHandler(AdHandlerDeps deps) : deps_(std::move(deps)) {}

void AdHandler::start(engine::Callback<>& playAdAction, engine::Callback<>& onSyncCompleteAction) {
    deps_.sdk.initialize([](const std::vector<AdapterStatus>& adapters) {
        for (const AdapterStatus& adapter : adapters) {
            if (adapter.state == AdapterState::NotReady) {
                APP_LOG("Adapter: " << adapter.name << " not ready.");
            } else {
                APP_LOG("Adapter: " << adapter.name << " is initialized.");
            }
        }
    });
    subscriptions_.push_back(playAdAction.subscribe([this] { showRewardAdd(); }));
    preloadInterstitial();
    // This also sets the retry counter at once, since a load requested by the caller refills it
    // directly.
    preloadRewardAdd();
    subscriptions_.push_back(onSyncCompleteAction.subscribe([this] { updateRefs(); }));
    subscriptions_.push_back(deps_.scene.onFixedUpdate([this] { fixedUpdate(); }));
}

// Until the first call the three members keep their initial values.
void AdHandler::updateRefs() {
    const SaveDAO& record = deps_.saveRecord();
    enableBannerAds = record.enableBannerAds;
    enableInterstitialAds = record.enableInterstitialAds;
    interstitialShowProbability = record.interstitialAddProbability;
}

// The attempts are granted once a request is under way, whether the advert is then watched,
// fails to load or fails to show; only a missing connection refuses them.
void AdHandler::showRewardAdd() {
    if (!deps_.platform.internetReachable()) {
        deps_.notificationController.displayWarningMessage("Error. Check internet connection!",
                                                           NotifyTime::MEDIUM);
        return;
    }
    deps_.adLoadingScreen.show();
    // The flag is tested first, so without a finished preload no show is attempted. A preloaded
    // advert that can no longer be shown falls through to a new load.
    if (rewardPreLoadComplete_.load() && ShowRewardAd()) {
        // The loading screen is not hidden here; the next fixed step does that and refills the
        // counter.
        rewardCompleted_.store(true);
        rewardPreLoadComplete_.store(false);
        return;
    }
    loadRewardAdd(LoadPurpose::ShowOnArrival, RefillBy::Caller);
}

void AdHandler::preloadRewardAdd() {
    preloadRewardAdd(RefillBy::Caller);
}

void AdHandler::preloadRewardAdd(RefillBy refill) {
    APP_LOG("preloading rewareded Ad");
    loadRewardAdd(LoadPurpose::Preload, refill);
}

void AdHandler::loadRewardAdd(LoadPurpose purpose, RefillBy refill) {
    APP_LOG("preloading rewareded Ad");
    // The old advert is released before the new request, so rewardedAd_ stays null until the load
    // succeeds.
    DestroyRewardAd();
    deps_.sdk.loadRewardedAd(
        rewardAddUnitId, AdRequest{},
        [this, purpose](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
            onRewardedLoaded(std::move(ad), error, purpose);
        });
    if (refill == RefillBy::Caller) {
        // The counter is written directly only on the main thread. A load started inside a service
        // event raises the flag instead, and fixedUpdate does the writing.
        deps_.retryCounter.setNumber(afterAdValue());
    } else {
        rewardCompleted_.store(true);
    }
}

void AdHandler::onRewardedLoaded(std::shared_ptr<RewardedAd> ad,
                                 const std::optional<AdError>& error, LoadPurpose purpose) {
    if (error) {
        APP_LOG("Rewarded ad failed to load an ad with error : " << error->message);
        // Only a request made to show at once has the loading screen up. It must settle on failure
        // too, or the screen would stay; a failed preload is just logged.
        if (purpose == LoadPurpose::ShowOnArrival) HandleRewardedAdFailedToLoad(error);
        return;
    }
    if (!ad) {
        APP_LOG("Unexpected error: Rewarded load event fired with null ad and null error.");
        if (purpose == LoadPurpose::ShowOnArrival) HandleRewardedAdFailedToLoad(std::nullopt);
        return;
    }
    APP_LOG("Rewarded ad loaded with response : " << ad->responseInfo());
    // The events are attached before the advert is announced or shown, so a close that comes
    // at once still starts the next preload.
    ad->onAdFullScreenContentFailed = [this](const AdError& failure) {
        APP_LOG("Rewarded ad failed to open full screen content with error : " << failure.message);
        HandleRewardedAdFailedToLoad(failure);
    };
    // Raised by the service, so the refill of this preload waits for the fixed step.
    ad->onAdFullScreenContentClosed = [this] { preloadRewardAdd(RefillBy::FixedStep); };
    {
        // The lock ends with this block because ShowRewardAd below takes the same non-recursive
        // mutex; holding it longer would deadlock.
        const std::lock_guard lock(handlesMutex_);
        rewardedAd_ = std::move(ad);
    }
    if (purpose == LoadPurpose::Preload) {
        rewardPreLoadComplete_.store(true);
    } else {
        // Shown or not, the request has settled; a failed show is logged by ShowRewardAd.
        static_cast<void>(ShowRewardAd());
        rewardCompleted_.store(true);
    }
}

void AdHandler::HandleRewardedAdFailedToLoad(const std::optional<AdError>& error) {
    APP_LOG("HandleRewardedAdFailedToLoad event received with message: " << errorText(error));
    rewardCompleted_.store(true);
}

// True means that show was called, not that the advert was watched. The copied handle keeps the
// advert alive if another thread replaces the member, and calling it outside the lock lets its
// events take the mutex.
bool AdHandler::ShowRewardAd() {
    std::shared_ptr<RewardedAd> ad;
    {
        const std::lock_guard lock(handlesMutex_);
        ad = rewardedAd_;
    }
    if (!ad || !ad->canShowAd()) {
        APP_LOG("Rewarded ad is not ready yet.");
        return false;
    }
    APP_LOG("Showing rewarded ad.");
    // The reward reported here is only logged; the attempts come from afterAdValue().
    ad->show([](const Reward& reward) {
        APP_LOG("Rewarded ad granted a reward: " << reward.amount << " " << reward.type);
    });
    return true;
}

void AdHandler::DestroyRewardAd() {
    std::shared_ptr<RewardedAd> ad;
    {
        const std::lock_guard lock(handlesMutex_);
        // Taking the handle out under the lock means that a second call finds null and destroys
        // nothing twice.
        ad = std::exchange(rewardedAd_, nullptr);
    }
    if (!ad) return;
    APP_LOG("Destroying rewarded ad.");
    ad->destroy();
}

void AdHandler::DestroyInterstitialAd() {
    std::shared_ptr<InterstitialAd> ad;
    {
        const std::lock_guard lock(handlesMutex_);
        ad = std::exchange(interstitialAd_, nullptr);
    }
    if (!ad) return;
    APP_LOG("Destroying interstitial ad.");
    ad->destroy();
}

void AdHandler::preloadInterstitial() {
    DestroyInterstitialAd();
    deps_.sdk.loadInterstitialAd(
        interstitialAdUnitId, AdRequest{},
        [this](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
            onInterstitialLoaded(std::move(ad), error);
        });
}

void AdHandler::onInterstitialLoaded(std::shared_ptr<InterstitialAd> ad,
                                     const std::optional<AdError>& error) {
    if (error) {
        APP_LOG("Interstitial ad failed to load an ad with error : " << error->message);
        return;
    }
    if (!ad) {
        APP_LOG("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    APP_LOG("Interstitial ad loaded with response : " << ad->responseInfo());
    // Attached before the handle is stored, so no caller can show this advert without its close
    // starting the next load.
    ad->onAdFullScreenContentClosed = [this] { preloadInterstitial(); };
    const std::lock_guard lock(handlesMutex_);
    interstitialAd_ = std::move(ad);
}

void AdHandler::showInterstitialAd(int nextLevel) {
    // Moving to level 1 shows no advert; level 2 is the first that can.
    if (nextLevel <= 1 || !enableInterstitialAds) return;
    std::shared_ptr<InterstitialAd> ad;
    {
        const std::lock_guard lock(handlesMutex_);
        ad = interstitialAd_;
    }
    if (!ad || !ad->canShowAd()) {
        // With nothing ready, this move goes without an advert and a new load starts for a later
        // one.
        preloadInterstitial();
        return;
    }
    // One not shown this time stays loaded for the next move.
    if (canShowInterstitialAdd()) ad->show();
}

bool AdHandler::canShowInterstitialAdd() {
    // With a probability of 0.25, a draw of 0.2 shows the advert and 0.6 does not.
    return deps_.uniformDraw() <= interstitialShowProbability;
}

void AdHandler::showBannerAdd() {
    if (!enableBannerAds) return;
    RequestBanner();
}

void AdHandler::removeBannerAd() {
    std::shared_ptr<BannerView> banner;
    {
        const std::lock_guard lock(handlesMutex_);
        banner = bannerView_;
    }
    if (banner) banner->destroy();
}

void AdHandler::RequestBanner() {
    removeBannerAd();
    // The width halves the screen in density-independent pixels; a scale whose whole part is
    // 0 would divide by zero, so such a device gets no banner.
    const float scale = deps_.sdk.deviceScale();
    const int wholeScale = static_cast<int>(scale);
    if (wholeScale < 1) {
        APP_LOG("Banner not requested: display scale " << scale << " is below 1");
        return;
    }
    // The fraction of the scale is dropped: 1080 pixels at scale 2.75 gives 1080 / (2 * 2) = 270.
    const int width = deps_.platform.screenWidthPixels() / (2 * wholeScale);
    const AdSize size = deps_.sdk.currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width);
    std::shared_ptr<BannerView> banner =
        deps_.sdk.createBannerView(bannerAddUnitId, size, AdPosition::Bottom);
    if (!banner) return;
    // The banner owns this callback, so a shared pointer in it would form a cycle and keep the
    // banner alive for good. The weak one yields null once the banner is gone.
    banner->onBannerAdLoaded = [view = std::weak_ptr<BannerView>(banner)] {
        APP_LOG("Banner Add load  success");
        if (const auto loaded = view.lock()) loaded->show();
    };
    {
        // Stored before loading starts, so removeBannerAd can reach a banner whose load is still
        // running.
        const std::lock_guard lock(handlesMutex_);
        bannerView_ = banner;
    }
    banner->loadAd(AdRequest{});
}

void AdHandler::fixedUpdate() {
    // Reading and clearing is one atomic step, so a completion arriving during this call is kept
    // for the next step. Several completions between two steps cause a single refill.
    if (!rewardCompleted_.exchange(false)) return;
    deps_.adLoadingScreen.hide();
    deps_.retryCounter.setNumber(afterAdValue());
}

int AdHandler::afterAdValue() const {
    const RetryCounter& counter = deps_.retryCounter;
    return counter.levelMode ? counter.maxNumberForLevelAfterAd : counter.maxNumberForSandbox;
}

}  // namespace game
