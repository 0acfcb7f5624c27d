// The game's one way to the ad service: the bottom banner, interstitials, rewarded videos for
// hints, the ad wait of the new-game sequence, and the service's callbacks.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/IAdService.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

class AppodealConroll : public Component {
  public:
    AppodealConroll();  // sets `intance`
    ~AppodealConroll() override;

    static AppodealConroll* intance;
    bool IsFail = false;          // an interstitial failed, or startNewGame ran; never cleared
    Event<> OnInterStitialShown;  // raised after an interstitial was shown successfully
    // An interstitial is over (closed, shown, or failed): the game's panels that wait for it
    // go; with true the ad wait too. The board listens.
    Event<bool> adPanelsDone;
    Event<> hintGranted;  // a watched video gave a hint (already counted in Hints)

    void Start() override;      // initialise, banner set-up, handlers, first banner
    void OnDestroy() override;  // takes the handlers back from the service
    // The app gains (true) or loses (false) focus; called by the platform.
    void OnApplicationFocus(bool focus);

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowReward();
    // The ad wait of the new-game sequence; calls `result` with false when the wait is over.
    Task startNewGame(std::function<void(bool)> result);
    Task LoadBanner();  // 4 s after the first frame: validate, load banner and interstitial

    // ---- Ad service callbacks ----
    void InterstitialAdClosedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClickedEvent();
    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdShowFailedEvent(const std::string& error);
};
