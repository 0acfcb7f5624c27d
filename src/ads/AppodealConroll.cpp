#include "ads/AppodealConroll.h"

#include "platform/Config.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"

AppodealConroll* AppodealConroll::intance = nullptr;

namespace {

IAdService* Ads() {
    return Runtime::Get().services.ads;
}

}  // namespace

AppodealConroll::AppodealConroll() {
    intance = this;
}

AppodealConroll::~AppodealConroll() {
    if (Runtime::Exists())
        if (auto* a = Ads()) a->Unsubscribe(this);
    if (intance == this) intance = nullptr;
}

void AppodealConroll::Start() {
    IAdService* a = Ads();
    if (a) {
        const Config* config = Runtime::Get().services.config;
        a->Initialize(config ? config->Get("ad_app_key") : std::string());
    }
    Runtime::Get().scheduler().Start(this, LoadBanner());
    if (a) {
        a->Subscribe(this, AdCallback::RewardedVideoOpened,
                     [this](const AdCallbackArgs&) { RewardedVideoAdOpenedEvent(); });
        a->Subscribe(this, AdCallback::RewardedVideoClosed,
                     [this](const AdCallbackArgs&) { RewardedVideoAdClosedEvent(); });
        a->Subscribe(this, AdCallback::RewardedVideoAvailabilityChanged,
                     [this](const AdCallbackArgs& e) {
                         RewardedVideoAvailabilityChangedEvent(e.available);
                     });
        a->Subscribe(this, AdCallback::RewardedVideoStarted,
                     [this](const AdCallbackArgs&) { RewardedVideoAdStartedEvent(); });
        a->Subscribe(this, AdCallback::RewardedVideoEnded,
                     [this](const AdCallbackArgs&) { RewardedVideoAdEndedEvent(); });
        a->Subscribe(this, AdCallback::RewardedVideoRewarded, [this](const AdCallbackArgs& e) {
            RewardedVideoAdRewardedEvent(e.placement);
        });
        a->Subscribe(this, AdCallback::RewardedVideoShowFailed,
                     [this](const AdCallbackArgs& e) { RewardedVideoAdShowFailedEvent(e.error); });
        a->Subscribe(this, AdCallback::InterstitialLoadFailed,
                     [this](const AdCallbackArgs& e) { InterstitialAdLoadFailedEvent(e.error); });
        a->Subscribe(this, AdCallback::InterstitialShowSucceeded,
                     [this](const AdCallbackArgs&) { InterstitialAdShowSucceededEvent(); });
        a->Subscribe(this, AdCallback::InterstitialShowFailed,
                     [this](const AdCallbackArgs& e) { InterstitialAdShowFailedEvent(e.error); });
        a->Subscribe(this, AdCallback::InterstitialClicked,
                     [this](const AdCallbackArgs&) { InterstitialAdClickedEvent(); });
        a->Subscribe(this, AdCallback::InterstitialOpened,
                     [this](const AdCallbackArgs&) { InterstitialAdOpenedEvent(); });
        a->Subscribe(this, AdCallback::InterstitialClosed,
                     [this](const AdCallbackArgs&) { InterstitialAdClosedEvent(); });
    }
    ShowBanner();
}

void AppodealConroll::OnDestroy() {
    if (auto* a = Ads()) a->Unsubscribe(this);
}

void AppodealConroll::OnApplicationFocus(bool focus) {
    if (!focus) return;
    if (auto* a = Ads()) a->SetApplicationPaused(true);
}

void AppodealConroll::ShowBanner() {
    Runtime::Get().Log("Show Banner");
    if (auto* a = Ads()) a->DisplayBanner();
}

void AppodealConroll::HideBanner() {
    Runtime::Get().Log("Hide Banner");
    if (auto* a = Ads()) a->HideBanner();
}

// Handed to the service whether or not an interstitial is ready: the service decides.
void AppodealConroll::ShowInterstitial() {
    Runtime::Get().Log("Show Inter");
    if (auto* a = Ads()) a->ShowInterstitial("DefaultInterstitial");
}

void AppodealConroll::ShowReward() {
    Runtime::Get().Log("Show Reward");
    if (auto* a = Ads()) a->ShowRewardedVideo("DefaultRewardedVideo");
}

Task AppodealConroll::startNewGame(std::function<void(bool)> result) {
    IsFail = true;
    // With IsFail just set the condition holds at its first check, so the wait ends at once;
    // it is checked here first because a scheduler wait would always last one frame.
    auto ready = [this] {
        IAdService* a = Ads();
        return (a && a->IsInterstitialReady()) || IsFail;
    };
    if (!ready()) co_await WaitUntil{ready};
    if (result) result(false);
}

Task AppodealConroll::LoadBanner() {
    co_await WaitSeconds{4};
    IAdService* a = Ads();
    if (!a) co_return;
    a->ValidateIntegration();
    a->LoadBanner(BannerSize::Smart, BannerPosition::Bottom, "DefaultBanner");
    a->LoadInterstitial();
    a->HideBanner();  // stays hidden until a caller of ShowBanner displays it
}

void AppodealConroll::InterstitialAdClosedEvent() {
    Runtime::Get().Log("InterstitialAdClosedEvent");
    adPanelsDone.Invoke(false);
    if (auto* a = Ads()) a->LoadInterstitial();
}

void AppodealConroll::InterstitialAdOpenedEvent() {
    Runtime::Get().Log("InterstitialAdOpenedEvent");
}

void AppodealConroll::InterstitialAdClickedEvent() {
    Runtime::Get().Log("InterstitialAdClickedEvent");
}

void AppodealConroll::InterstitialAdShowFailedEvent(const std::string&) {
    Runtime::Get().Log("InterstitialAdShowFailedEvent");
    IsFail = true;
    adPanelsDone.Invoke(true);
}

void AppodealConroll::InterstitialAdShowSucceededEvent() {
    Runtime::Get().Log("InterstitialAdShowSucceededEvent");
    if (OnInterStitialShown.ListenerCount() > 0) OnInterStitialShown.Invoke();
    adPanelsDone.Invoke(false);
}

void AppodealConroll::InterstitialAdLoadFailedEvent(const std::string&) {
    IsFail = true;
    adPanelsDone.Invoke(true);
}

// The only place a hint is granted for a video: closed or failed videos grant nothing.
void AppodealConroll::RewardedVideoAdRewardedEvent(const std::string&) {
    GameManager::Hints(GameManager::Hints() + 1);
    hintGranted.Invoke();
}

void AppodealConroll::RewardedVideoAdOpenedEvent() {
    Runtime::Get().Log("RewardedVideoAdOpenedEvent");
}
void AppodealConroll::RewardedVideoAdClosedEvent() {
    Runtime::Get().Log("RewardedVideoAdClosedEvent");
}
void AppodealConroll::RewardedVideoAdStartedEvent() {
    Runtime::Get().Log("RewardedVideoAdStartedEvent");
}
void AppodealConroll::RewardedVideoAdEndedEvent() {
    Runtime::Get().Log("RewardedVideoAdEndedEvent");
}

void AppodealConroll::RewardedVideoAvailabilityChangedEvent(bool) {
    Runtime::Get().Log("RewardedVideoAvailabilityChangedEvent");
}

void AppodealConroll::RewardedVideoAdShowFailedEvent(const std::string&) {
    Runtime::Get().Log("RewardedVideoAdShowFailedEvent");
}
