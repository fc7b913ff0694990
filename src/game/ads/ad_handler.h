#pragma once
// The game's three adverts: a rewarded advert that refills the attempts, an interstitial
// between levels, and a banner under the board. The advert service may answer on a thread of
// its own; its handlers here only log, store handles, call the service and set the two flags,
// and the fixed step applies what they announce on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/scene.h"
#include "game/ads/ad_loading_screen.h"
#include "game/ads/ad_sdk.h"
#include "game/notifications/notification_controller.h"
#include "game/save/save_dao.h"
#include "game/toolbox/retry_counter.h"

namespace game {

struct AdHandlerDeps {
    engine::Scene& scene;
    AdSdk& sdk;
    AdPlatform& platform;
    AdLoadingScreen& adLoadingScreen;
    NotificationController& notificationController;
    RetryCounter& retryCounter;
    std::function<const SaveDAO&()> saveRecord;
    std::function<float()> uniformDraw;  // a value in [0, 1]
};

class AdHandler {
  public:
    explicit AdHandler(AdHandlerDeps deps);
    AdHandler(const AdHandler&) = delete;
    AdHandler& operator=(const AdHandler&) = delete;

    // Scene settings: deployment values.
    std::string rewardAddUnitId = "house-rewarded";
    std::string bannerAddUnitId = "house-banner";
    std::string interstitialAdUnitId = "house-interstitial";
    // The house adverts are on until the save record, once the sync has completed, says
    // otherwise.
    bool enableBannerAds = true;
    bool enableInterstitialAds = true;
    float interstitialShowProbability = 0.25f;

    // The overlay subscribes its hide here.
    engine::Callback<> hideLoadingAction;

    // Scene start: initialises the service, listens to the status dialog's advert button,
    // preloads both full-screen adverts and takes the advert switches from the save record
    // whenever the cloud sync completes.
    void start(engine::Callback<>& playAdAction, engine::Callback<>& onSyncCompleteAction);

    void updateRefs();
    void showRewardAdd();
    void showInterstitialAd(int nextLevel);
    void showBannerAdd();
    void removeBannerAd();
    void preloadInterstitial();
    void preloadRewardAdd();
    [[nodiscard]] bool ShowRewardAd();
    void DestroyRewardAd();
    void DestroyInterstitialAd();
    [[nodiscard]] bool canShowInterstitialAdd();

    bool rewardCompleted() const { return rewardCompleted_.load(); }
    bool rewardPreLoadComplete() const { return rewardPreLoadComplete_.load(); }

  private:
    enum class LoadPurpose : std::uint8_t { Preload, ShowOnArrival };
    // Who makes the counter refill that every load request grants: the caller, on the main
    // thread, or the next fixed step when the load starts inside one of the service's events.
    enum class RefillBy : std::uint8_t { Caller, FixedStep };

    void preloadRewardAdd(RefillBy refill);
    void loadRewardAdd(LoadPurpose purpose, RefillBy refill);
    void onRewardedLoaded(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error,
                          LoadPurpose purpose);
    void onInterstitialLoaded(std::shared_ptr<InterstitialAd> ad,
                              const std::optional<AdError>& error);
    void HandleRewardedAdFailedToLoad(const std::optional<AdError>& error);
    void RequestBanner();
    void fixedUpdate();
    int afterAdValue() const;

    AdHandlerDeps deps_;
    // The handles are stored by the service's completions and used by the main thread.
    mutable std::mutex handlesMutex_;
    std::shared_ptr<RewardedAd> rewardedAd_;
    std::shared_ptr<InterstitialAd> interstitialAd_;
    std::shared_ptr<BannerView> bannerView_;
    // Set only after the data they announce is stored.
    std::atomic<bool> rewardCompleted_{false};
    std::atomic<bool> rewardPreLoadComplete_{false};
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
