#pragma once
// What the game asks of an advert service. The advert handler knows adverts only through this,
// so the service behind it can be swapped (the house adverts, a test double). An implementation
// may deliver load completions and advert events on a thread of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct AdError {
    std::string message;
};

enum class AdapterState : std::uint8_t { NotReady, Ready };

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
};

struct Reward {
    double amount = 0;
    std::string type;
};

// A plain request: no targeting, no extras.
struct AdRequest {};

// Banner sizes are in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition : std::uint8_t { Bottom };

// A loaded full-screen advert. The events are set by the one who loaded it and raised by the
// service, possibly on its own thread.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool canShowAd() const = 0;
    virtual std::string responseInfo() const = 0;
    virtual void destroy() = 0;

    std::function<void()> onAdFullScreenContentClosed;
};

class RewardedAd : public FullScreenAd {
  public:
    virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;

    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void show() = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void()> onBannerAdLoaded;
};

// A completion carries the advert, or an error, or (a service fault) neither.
template <class Ad>
using AdLoadCompletion =
    std::function<void(std::shared_ptr<Ad> ad, const std::optional<AdError>& error)>;

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    virtual void initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) = 0;
    virtual void loadRewardedAd(const std::string& unitId, const AdRequest& request,
                                AdLoadCompletion<RewardedAd> onDone) = 0;
    virtual void loadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    AdLoadCompletion<InterstitialAd> onDone) = 0;
    virtual AdSize currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual float deviceScale() const = 0;
};

// What the handler reads from the device it runs on.
class AdPlatform {
  public:
    virtual ~AdPlatform() = default;
    virtual bool internetReachable() const = 0;
    virtual int screenWidthPixels() const = 0;
};

}  // namespace game
