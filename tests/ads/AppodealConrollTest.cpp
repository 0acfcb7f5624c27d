#include "ads/AppodealConroll.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/SudokuManager.h"
#include "platform/Scene.h"
#include "prefs/GameManager.h"
#include "support/TestWorld.h"

using Calls = std::vector<std::string>;

namespace {

// The ad glue and the board controller's three panels and hint badge. The board controller
// sits on an inactive object, so it never builds a board: the tests need only its panels.
struct AdRig : TestWorld {
    static constexpr const char* kAppKey = "a1b2c3d4";

    AppodealConroll* glue = nullptr;
    SudokuManager* board = nullptr;
    Label* hintCount = nullptr;

    AdRig() {
        config.Set("ad_app_key", kAppKey);
        Element& root = Start(AllServices()).scene().root();
        Element* boardObject = root.AddChild("SudokuManager");
        boardObject->SetActive(false);
        board = boardObject->Add<SudokuManager>();
        board->LoadedAds = root.AddChild("LoadedAds");
        board->NewFinal = root.AddChild("NewFinal");
        board->mainmenu = root.AddChild("mainmenu");
        hintCount = root.AddChild("hintCount")->Add<Label>();
        board->hintCount = hintCount;
        glue = root.AddChild("AppodealConroll")->Add<AppodealConroll>();
        board->ListenTo(*glue);
    }
    // Runs the first frame and the banner set-up, then forgets their calls and log lines.
    void Started() {
        Frames(4 * 60 + 2);
        ads.TakeCalls();
        log.Take();
    }
    void SetPanels(bool loadedAds, bool newFinal, bool mainmenu) {
        board->LoadedAds->SetActive(loadedAds);
        board->NewFinal->SetActive(newFinal);
        board->mainmenu->SetActive(mainmenu);
    }
    std::vector<bool> Panels() const {
        return {board->LoadedAds->activeSelf(), board->NewFinal->activeSelf(),
                board->mainmenu->activeSelf()};
    }
};

}  // namespace

TEST(AppodealConroll, FirstFrameInitialisesSubscribesAndShowsTheBannerThenSetsUpAfterFourSeconds) {
    AdRig rig;
    EXPECT_EQ(rig.glue, AppodealConroll::intance);
    EXPECT_TRUE(rig.ads.calls.empty()) << "nothing before the first frame";
    rig.Frame();
    EXPECT_EQ(rig.ads.TakeCalls(), (Calls{"Initialize", "DisplayBanner"}));
    EXPECT_EQ(rig.ads.appKey, AdRig::kAppKey);
    EXPECT_EQ(rig.log.Take(), (Calls{"Show Banner"}));
    EXPECT_EQ(rig.ads.Subscriptions(),
              (std::vector<AdCallback>{
                  AdCallback::RewardedVideoOpened, AdCallback::RewardedVideoClosed,
                  AdCallback::RewardedVideoAvailabilityChanged, AdCallback::RewardedVideoStarted,
                  AdCallback::RewardedVideoEnded, AdCallback::RewardedVideoRewarded,
                  AdCallback::RewardedVideoShowFailed, AdCallback::InterstitialLoadFailed,
                  AdCallback::InterstitialShowSucceeded, AdCallback::InterstitialShowFailed,
                  AdCallback::InterstitialClicked, AdCallback::InterstitialOpened,
                  AdCallback::InterstitialClosed}));

    rig.Frames(4 * 60 - 2);  // just under 4 s of game time
    EXPECT_TRUE(rig.ads.calls.empty());
    rig.Frames(2);
    EXPECT_EQ(rig.ads.TakeCalls(),
              (Calls{"ValidateIntegration", "LoadBanner Smart Bottom DefaultBanner",
                     "LoadInterstitial", "HideBanner"}));
    EXPECT_FALSE(rig.ads.bannerVisible);
    rig.Frames(600);
    EXPECT_TRUE(rig.ads.calls.empty()) << "one set-up only";
}

TEST(AppodealConroll, RequestsGoToTheServiceWhetherOrNotAnAdIsReady) {
    AdRig rig;
    rig.Started();
    rig.glue->ShowBanner();
    rig.glue->HideBanner();
    rig.glue->ShowInterstitial();
    rig.glue->ShowReward();
    EXPECT_EQ(rig.ads.TakeCalls(),
              (Calls{"DisplayBanner", "HideBanner", "ShowInterstitial DefaultInterstitial",
                     "ShowRewardedVideo DefaultRewardedVideo"}));
    EXPECT_EQ(rig.log.Take(), (Calls{"Show Banner", "Hide Banner", "Show Inter", "Show Reward"}));
}

TEST(AppodealConroll, StartNewGameAnswersFalseAtOnceEvenWithoutAnInterstitial) {
    for (bool ready : {false, true}) {
        AdRig rig;
        rig.Started();
        rig.ads.interstitialReady = ready;
        int calls = 0;
        bool value = true;
        rig.rt->scheduler().Start(rig.glue, rig.glue->startNewGame([&](bool v) {
            ++calls;
            value = v;
        }));
        EXPECT_EQ(calls, 1) << "ready " << ready;
        EXPECT_FALSE(value);
        EXPECT_TRUE(rig.glue->IsFail);
    }
}

// What each interstitial callback does to the three panels (LoadedAds, NewFinal, mainmenu),
// starting from all shown and from all hidden, to IsFail, and to the log and the service.
TEST(AppodealConroll, InterstitialCallbacks) {
    struct Case {
        const char* word;
        std::vector<bool> fromShown;
        bool fails;
        Calls log;
        Calls calls;
    } cases[] = {
        {"closed",
         {true, false, false},
         false,
         {"InterstitialAdClosedEvent"},
         {"LoadInterstitial"}},
        {"shown", {true, false, false}, false, {"InterstitialAdShowSucceededEvent"}, {}},
        {"show-failed", {false, false, false}, true, {"InterstitialAdShowFailedEvent"}, {}},
        {"load-failed", {false, false, false}, true, {}, {}},
    };
    for (const auto& c : cases) {
        AdRig rig;
        rig.Started();
        rig.SetPanels(true, true, true);
        ASSERT_TRUE(rig.ads.DeliverWord(c.word));
        EXPECT_EQ(rig.Panels(), c.fromShown) << c.word;
        EXPECT_EQ(rig.glue->IsFail, c.fails) << c.word;
        EXPECT_EQ(rig.log.Take(), c.log) << c.word;
        EXPECT_EQ(rig.ads.TakeCalls(), c.calls) << c.word;

        rig.SetPanels(false, false, false);
        rig.ads.DeliverWord(c.word);
        EXPECT_EQ(rig.Panels(), (std::vector<bool>{false, false, false}))
            << "hidden stay hidden: " << c.word;
    }
    EXPECT_FALSE(FakeAdService::FromWord("bogus"));
}

TEST(AppodealConroll, ShownInterstitialRaisesTheEventForSubscribers) {
    AdRig rig;
    rig.Started();
    rig.ads.DeliverWord("shown");  // nobody listening: nothing to raise
    int raised = 0;
    rig.glue->OnInterStitialShown.AddListener([&] { ++raised; });
    rig.ads.DeliverWord("shown");
    EXPECT_EQ(raised, 1);
    rig.ads.DeliverWord("closed");
    rig.ads.DeliverWord("load-failed");
    EXPECT_EQ(raised, 1);
}

// The hint pressed at 0 hints asks for a video and spends nothing; the reward adds exactly one
// and the badge shows it. Closed or failed videos grant nothing.
TEST(AppodealConroll, RewardedVideoGrantsOneHint) {
    AdRig rig;
    rig.Started();
    GameManager::Hints(0);
    rig.board->GetHint();
    EXPECT_EQ(rig.ads.TakeCalls(), (Calls{"ShowRewardedVideo DefaultRewardedVideo"}));
    EXPECT_EQ(GameManager::Hints(), 0);
    rig.log.Take();

    for (AdCallback nothing :
         {AdCallback::RewardedVideoOpened, AdCallback::RewardedVideoStarted,
          AdCallback::RewardedVideoEnded, AdCallback::RewardedVideoClosed,
          AdCallback::RewardedVideoShowFailed, AdCallback::RewardedVideoAvailabilityChanged})
        EXPECT_EQ(rig.ads.Deliver(nothing), 1);
    EXPECT_EQ(GameManager::Hints(), 0);
    EXPECT_EQ(rig.log.Take(),
              (Calls{"RewardedVideoAdOpenedEvent", "RewardedVideoAdStartedEvent",
                     "RewardedVideoAdEndedEvent", "RewardedVideoAdClosedEvent",
                     "RewardedVideoAdShowFailedEvent", "RewardedVideoAvailabilityChangedEvent"}));

    rig.ads.DeliverWord("reward");
    EXPECT_EQ(GameManager::Hints(), 1);
    EXPECT_EQ(rig.hintCount->text, "1");
    GameManager::Hints(3);
    rig.ads.DeliverWord("reward");
    EXPECT_EQ(GameManager::Hints(), 4);
}

TEST(AppodealConroll, RegainedFocusTellsTheServiceEveryTime) {
    AdRig rig;
    rig.Started();
    rig.glue->OnApplicationFocus(false);
    rig.glue->OnApplicationFocus(true);
    rig.glue->OnApplicationFocus(true);
    EXPECT_EQ(rig.ads.TakeCalls(),
              (Calls{"SetApplicationPaused true", "SetApplicationPaused true"}));
}

// The service outlives the game: callbacks after the component is gone reach nobody.
TEST(AppodealConroll, HandlersGoWithTheComponent) {
    AdRig rig;
    rig.Started();
    rig.rt->scene().DestroyImmediate(rig.glue->element());
    EXPECT_EQ(AppodealConroll::intance, nullptr);
    EXPECT_EQ(rig.ads.Deliver(AdCallback::InterstitialClosed), 0);
    EXPECT_TRUE(rig.ads.Subscriptions().empty());
}
