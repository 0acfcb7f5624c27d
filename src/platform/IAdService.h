// The ad service: a banner, interstitials and rewarded videos by placement name, and the
// callbacks it delivers on the main thread.
#pragma once

#include <functional>
#include <string>

enum class BannerSize { Smart };
enum class BannerPosition { Bottom };

// The callbacks of the service, one handler kind each.
enum class AdCallback {
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,  // args.available
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,    // args.placement
    RewardedVideoShowFailed,  // args.error
    InterstitialLoadFailed,   // args.error
    InterstitialShowSucceeded,
    InterstitialShowFailed,  // args.error
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
};

struct AdCallbackArgs {
    bool available = false;  // availability changed: whether a rewarded video is ready
    std::string placement;   // rewarded: the placement the reward belongs to
    std::string error;       // failures: the service's description
};

using AdHandler = std::function<void(const AdCallbackArgs&)>;

class IAdService {
  public:
    virtual ~IAdService() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;  // the service's self-check; diagnostic output only
    virtual void LoadBanner(BannerSize size, BannerPosition position,
                            const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void SetApplicationPaused(bool paused) = 0;
    // Adds a handler for one callback kind; handlers of a kind run in the order added. The
    // owner tag lets a component that goes away take its handlers back with Unsubscribe.
    virtual void Subscribe(const void* owner, AdCallback which, AdHandler handler) = 0;
    virtual void Unsubscribe(const void* owner) = 0;
};
