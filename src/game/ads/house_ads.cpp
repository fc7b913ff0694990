/*
 * Serves the game's own cards through the advert interface. A load or a new banner takes the next
 * card; showing a full-screen advert puts it in the single onScreen_ slot, where update() pays the
 * reward once the countdown is over and closeShownAd() empties the slot. Banners are held only
 * weakly, so whoever created one must keep it alive. Every advert keeps a reference to the
 * service, which therefore has to outlive them.
 */
#include "game/ads/house_ads.h"

#include <algorithm>
#include <utility>

#include "engine/frame_clock.h"

namespace game {

struct HouseAdSdk::OnScreen {
    // Shared ownership keeps the advert alive while it is on screen, even if its loader lets go of
    // it.
    std::shared_ptr<FullScreenAd> ad;
    HouseAdKind kind;
    std::size_t card;
    double shownAt;
    std::function<void(const Reward&)> onReward;  // given once the countdown has run out
};

namespace {

// For card 2 of unit "u1", the kind "rewarded" gives "HouseAds rewarded card 2 for unit u1".
std::string responseText(std::string_view kind, const std::string& unitId, std::size_t card) {
    return std::string(HouseAdSdk::kAdapterName) + " " + std::string(kind) + " card " +
           std::to_string(card) + " for unit " + unitId;
}

}  // namespace

// One card shown once, as an advert network's full-screen adverts are: what the rewarded and
// the interstitial card share.
template <class Interface, class Self>
class HouseFullScreenCard : public Interface, public std::enable_shared_from_this<Self> {
  public:
    HouseFullScreenCard(HouseAdSdk& sdk, std::size_t card, std::string response)
        : sdk_(sdk), card_(card), response_(std::move(response)) {}
    // Neither flag is ever cleared, so showing again takes a new load. The last test allows one
    // full-screen card at a time.
    bool canShowAd() const override { return !destroyed_ && !used_ && !sdk_.onScreen_; }
    std::string responseInfo() const override { return response_; }
    void destroy() override {
        destroyed_ = true;
        // If this card is on screen it goes without a closed event, and a reward not yet given is
        // dropped. This may release the last reference to the advert, so nothing may touch it
        // afterwards.
        sdk_.takeDown(*this);
    }

  protected:
    HouseAdSdk& sdk_;
    std::size_t card_;
    std::string response_;
    bool destroyed_ = false;
    bool used_ = false;
};

class HouseRewardedAd final : public HouseFullScreenCard<RewardedAd, HouseRewardedAd> {
  public:
    using HouseFullScreenCard::HouseFullScreenCard;
    void show(std::function<void(const Reward&)> onUserEarnedReward) override {
        if (!canShowAd()) {
            // Called through a copy, so the handler may replace the advert's events while it runs.
            const std::function<void(const AdError&)> failed = onAdFullScreenContentFailed;
            if (failed)
                failed({used_ || destroyed_ ? "this card was already used"
                                            : "another card is on screen"});
            return;
        }
        used_ = true;
        // shared_from_this() needs an advert owned by a shared_ptr, which the load methods ensure
        // with make_shared.
        sdk_.present(this->shared_from_this(), HouseAdKind::Rewarded, card_,
                     std::move(onUserEarnedReward));
    }
};

class HouseInterstitialAd final : public HouseFullScreenCard<InterstitialAd, HouseInterstitialAd> {
  public:
    using HouseFullScreenCard::HouseFullScreenCard;
    // A refused interstitial returns silently, unlike a rewarded card, so a caller that needs to
    // know asks canShowAd() first.
    void show() override {
        if (!canShowAd()) return;
        used_ = true;
        sdk_.present(this->shared_from_this(), HouseAdKind::Interstitial, card_, {});
    }
};

class HouseBannerView final : public BannerView,
                              public std::enable_shared_from_this<HouseBannerView> {
  public:
    HouseBannerView(HouseAdSdk& sdk, std::size_t card, AdSize size)
        : sdk_(sdk), card_(card), size_(size) {}
    void loadAd(const AdRequest&) override {
        if (destroyed_) return;
        // Set before the event, so a handler may call show() straight away. The event is raised
        // inside loadAd(), so it has to be assigned before the call.
        loaded_ = true;
        const std::function<void()> loadedEvent = onBannerAdLoaded;
        if (loadedEvent) loadedEvent();
    }
    void show() override {
        // Ignored until loadAd() has run. The newest banner shown takes the place of an earlier
        // one.
        if (loaded_ && !destroyed_) sdk_.banner_ = weak_from_this();
    }
    // The service's banner_ may still point here; shownBanner() leaves the banner out by asking
    // visible().
    void destroy() override { destroyed_ = true; }
    bool visible() const { return !destroyed_; }
    std::size_t card() const { return card_; }
    AdSize size() const { return size_; }

  private:
    HouseAdSdk& sdk_;
    std::size_t card_;
    AdSize size_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

HouseAdSdk::HouseAdSdk(engine::Scene& scene) : scene_(scene) {
    subscriptions_.push_back(scene_.onUpdate([this] { update(); }));
}

// Defined here because unique_ptr can delete an OnScreen only where that type is complete.
HouseAdSdk::~HouseAdSdk() = default;

void HouseAdSdk::initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) {
    onDone({{std::string(kAdapterName), AdapterState::Ready}});
}

void HouseAdSdk::loadRewardedAd(const std::string& unitId, const AdRequest&,
                                AdLoadCompletion<RewardedAd> onDone) {
    const std::size_t card = takeNextCard();
    onDone(std::make_shared<HouseRewardedAd>(*this, card, responseText("rewarded", unitId, card)),
           std::nullopt);
}

void HouseAdSdk::loadInterstitialAd(const std::string& unitId, const AdRequest&,
                                    AdLoadCompletion<InterstitialAd> onDone) {
    const std::size_t card = takeNextCard();
    onDone(std::make_shared<HouseInterstitialAd>(*this, card,
                                                 responseText("interstitial", unitId, card)),
           std::nullopt);
}

// A slim strip: an eighth of its width, between the heights phones use for banners.
AdSize HouseAdSdk::currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) {
    // A width of 320 gives 40; 200 gives 25, raised to 32; 728 gives 91, cut to 50.
    return {widthDp, std::clamp(widthDp / 8, 32, 50)};
}

std::shared_ptr<BannerView> HouseAdSdk::createBannerView(const std::string&, AdSize size,
                                                         AdPosition) {
    return std::make_shared<HouseBannerView>(*this, takeNextCard(), size);
}

std::optional<ShownHouseAd> HouseAdSdk::shownAd() const {
    if (!onScreen_) return std::nullopt;
    const HouseAdCard* card = &houseAdCards()[onScreen_->card];
    if (onScreen_->kind == HouseAdKind::Interstitial) {
        return ShownHouseAd{HouseAdKind::Interstitial, card, 0, true};
    }
    const double left = kRewardedWatchSeconds - watchedSeconds();
    // The same threshold as in update(), so the close button and the reward fall due together.
    const bool done = left <= engine::FrameClock::kTimeTolerance;
    // Rounds up to whole seconds: 4.2 left becomes about 5.2 and is cut to 5. Subtracting the
    // small tolerance keeps a full 5 seconds from reading as 6.
    const int seconds = done ? 0 : static_cast<int>(left + 1 - engine::FrameClock::kTimeTolerance);
    return ShownHouseAd{HouseAdKind::Rewarded, card, seconds, done};
}

std::optional<ShownHouseBanner> HouseAdSdk::shownBanner() const {
    const std::shared_ptr<HouseBannerView> banner = banner_.lock();
    if (!banner || !banner->visible()) return std::nullopt;
    return ShownHouseBanner{&houseAdCards()[banner->card()], banner->size()};
}

bool HouseAdSdk::closeShownAd() {
    const std::optional<ShownHouseAd> shown = shownAd();
    if (!shown || !shown->closable) return false;
    // The advert is moved out and the slot emptied before the event, so the handler can show
    // another card at once. The local pointer keeps the closing advert alive until the event
    // returns.
    const std::shared_ptr<FullScreenAd> ad = std::move(onScreen_->ad);
    onScreen_.reset();
    // A copy: the closed event may destroy the advert and replace its events.
    const std::function<void()> closed = ad->onAdFullScreenContentClosed;
    if (closed) closed();
    return true;
}

// Rewarded, interstitial and banner cards share this counter; with five cards it runs 0, 1, 2, 3,
// 4 and back to 0.
std::size_t HouseAdSdk::takeNextCard() {
    const std::size_t card = nextCard_;
    nextCard_ = (nextCard_ + 1) % houseAdCards().size();
    return card;
}

// Overwrites the slot without a check, so both show() methods test canShowAd() first. The
// countdown starts from the clock time stored here.
void HouseAdSdk::present(std::shared_ptr<FullScreenAd> ad, HouseAdKind kind, std::size_t card,
                         std::function<void(const Reward&)> onReward) {
    onScreen_ = std::make_unique<OnScreen>(
        OnScreen{std::move(ad), kind, card, scene_.clock().time(), std::move(onReward)});
}

void HouseAdSdk::takeDown(const FullScreenAd& ad) {
    // Compared by address, so destroying a waiting advert leaves the one on screen alone.
    if (onScreen_ && onScreen_->ad.get() == &ad) onScreen_.reset();
}

// Needs a card on screen; its callers check onScreen_ first.
double HouseAdSdk::watchedSeconds() const {
    return scene_.clock().time() - onScreen_->shownAt;
}

void HouseAdSdk::update() {
    if (!onScreen_) return;
    scene_.keepAwake();  // the card's countdown runs on screen
    // Empty for an interstitial, and for a rewarded card whose reward has been given.
    if (!onScreen_->onReward) return;
    if (watchedSeconds() + engine::FrameClock::kTimeTolerance < kRewardedWatchSeconds) return;
    // Taken out of the slot before the call, so it is given once and the handler may destroy the
    // advert, which frees the slot.
    const std::function<void(const Reward&)> reward = std::exchange(onScreen_->onReward, {});
    reward({1, "Retries"});
}

}  // namespace game
