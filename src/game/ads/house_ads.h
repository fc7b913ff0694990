#pragma once
// The game's own advert service: its adverts are cards from the game's resources (circuit tips,
// an invitation to the challenges), so it needs no network and answers at once, on the main
// thread. The front end draws what shownAd() and shownBanner() describe.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "game/ads/ad_sdk.h"
#include "game/ads/house_ad_cards.h"

namespace game {

enum class HouseAdKind : std::uint8_t { Rewarded, Interstitial };

struct ShownHouseAd {
    HouseAdKind kind{};
    const HouseAdCard* card = nullptr;
    int countdownSeconds = 0;  // whole seconds before the close button appears; 0 once it shows
    bool closable = false;
};

struct ShownHouseBanner {
    const HouseAdCard* card = nullptr;
    AdSize size;  // density-independent pixels; times the display scale on screen
};

class HouseBannerView;

class HouseAdSdk final : public AdSdk {
  public:
    static constexpr std::string_view kAdapterName = "HouseAds";
    // A rewarded card is watched for this long before it can be closed.
    static constexpr double kRewardedWatchSeconds = 5;

    explicit HouseAdSdk(engine::Scene& scene);
    ~HouseAdSdk() override;
    HouseAdSdk(const HouseAdSdk&) = delete;
    HouseAdSdk& operator=(const HouseAdSdk&) = delete;

    // Set by the front end from the window's pixel density.
    float displayScale = 1;
    // The cards ship with the game, so the service is always reachable.
    bool serviceReachable() const { return true; }

    void initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) override;
    void loadRewardedAd(const std::string& unitId, const AdRequest& request,
                        AdLoadCompletion<RewardedAd> onDone) override;
    void loadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            AdLoadCompletion<InterstitialAd> onDone) override;
    AdSize currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) override;
    std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    float deviceScale() const override { return displayScale; }

    std::optional<ShownHouseAd> shownAd() const;
    std::optional<ShownHouseBanner> shownBanner() const;
    // The card's close button; answers whether a card closed (a rewarded card only closes once
    // its countdown has run out).
    bool closeShownAd();

  private:
    template <class Interface, class Self>
    friend class HouseFullScreenCard;
    friend class HouseRewardedAd;
    friend class HouseInterstitialAd;
    friend class HouseBannerView;
    struct OnScreen;

    std::size_t takeNextCard();
    void present(std::shared_ptr<FullScreenAd> ad, HouseAdKind kind, std::size_t card,
                 std::function<void(const Reward&)> onReward);
    void takeDown(const FullScreenAd& ad);
    double watchedSeconds() const;
    void update();

    engine::Scene& scene_;
    std::size_t nextCard_ = 0;
    std::unique_ptr<OnScreen> onScreen_;
    std::weak_ptr<HouseBannerView> banner_;
    std::vector<engine::Subscription> subscriptions_;
};

// The device as the house adverts see it: reachable whenever the cards are, as wide as the
// window.
class HouseAdPlatform final : public AdPlatform {
  public:
    explicit HouseAdPlatform(const HouseAdSdk& sdk) : sdk_(sdk) {}
    int screenWidth = 1280;
    bool internetReachable() const override { return sdk_.serviceReachable(); }
    int screenWidthPixels() const override { return screenWidth; }

  private:
    const HouseAdSdk& sdk_;
};

}  // namespace game
