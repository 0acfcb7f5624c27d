#include "platform/ingame/InGameAdService.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AppodealConroll.h"
#include "board/SudokuManager.h"
#include "platform/Config.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingLog.h"
#include "prefs/GameManager.h"

namespace {

// The ad glue over the in-game test ads, with the board controller's panels and hint badge,
// as the game has them. Frames run at 60 per second of the virtual clock.
struct InGameAdRig {
    MemorySettingsStore store;
    RecordingLog log;
    Config config;
    InGameAdService ads;
    std::unique_ptr<Runtime> rt;
    AppodealConroll* glue = nullptr;
    SudokuManager* board = nullptr;
    std::vector<std::string> heard;  // callbacks in the order delivered
    uint64_t frame = 0;

    explicit InGameAdRig(InGameAdService::Options o = {}) : ads(o, &log) {
        Services s;
        s.store = &store;
        s.log = &log;
        s.config = &config;
        s.ads = &ads;
        rt = std::make_unique<Runtime>(s);
        Element& root = rt->scene().root();
        Element* boardObject = root.AddChild("SudokuManager");
        boardObject->SetActive(false);  // only its panels and badge are needed
        board = boardObject->Add<SudokuManager>();
        board->LoadedAds = root.AddChild("LoadedAds");
        board->NewFinal = root.AddChild("NewFinal");
        board->mainmenu = root.AddChild("mainmenu");
        board->hintCount = root.AddChild("hintCount")->Add<Label>();
        glue = root.AddChild("AppodealConroll")->Add<AppodealConroll>();
        board->appodealConroll = glue;
        Frame();  // the glue initialises the service and subscribes
        const std::pair<AdCallback, const char*> names[] = {
            {AdCallback::RewardedVideoOpened, "opened"},
            {AdCallback::RewardedVideoStarted, "started"},
            {AdCallback::RewardedVideoEnded, "ended"},
            {AdCallback::RewardedVideoRewarded, "rewarded"},
            {AdCallback::RewardedVideoClosed, "closed"},
            {AdCallback::RewardedVideoShowFailed, "reward-show-failed"},
            {AdCallback::InterstitialOpened, "i-opened"},
            {AdCallback::InterstitialShowSucceeded, "i-shown"},
            {AdCallback::InterstitialClosed, "i-closed"},
            {AdCallback::InterstitialLoadFailed, "i-load-failed"},
            {AdCallback::InterstitialShowFailed, "i-show-failed"},
        };
        for (auto [which, name] : names)
            ads.Subscribe(this, which, [this, n = std::string(name)](const AdCallbackArgs&) {
                heard.push_back(n);
            });
    }
    ~InGameAdRig() { ads.Unsubscribe(this); }
    void Frame() { rt->Frame(FrameDeltaAt60(frame++)); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    Element* Find(const std::string& name) { return rt->scene().Find(name); }
    void Tap(const std::string& name) {
        const Rect r = Find(name)->ScreenRect();
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        rt->scene().PointerDown(centre);
        rt->scene().PointerUp(centre);
    }
};

using Heard = std::vector<std::string>;

// Hint pressed with no hints left: the glue asks for a rewarded video. Watched to its end, one
// hint arrives however often the video's source reports; closed early, none.
TEST(InGameAdService, RewardedVideoGrantsOneHintOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        float watchSeconds;
        int sourceReports;  // extra reports from the video's source before closing
        int hints;
        Heard heard;
    } cases[] = {
        {"to the end", 15.5f, 0, 1, {"opened", "started", "ended", "rewarded", "closed"}},
        {"source reports twice", 15.5f, 2, 1, {"opened", "started", "ended", "rewarded", "closed"}},
        {"closed early", 5, 0, 0, {"opened", "started", "closed"}},
        {"early report", 5, 1, 0, {"opened", "started", "closed"}},
    };
    for (const auto& c : cases) {
        InGameAdRig rig;
        GameManager::Hints(0);
        rig.glue->ShowReward();
        EXPECT_TRUE(rig.ads.rewardedShowing()) << c.what;
        rig.Seconds(c.watchSeconds);
        for (int i = 0; i < c.sourceReports; ++i) rig.ads.SourceRewarded();
        rig.Tap("adRewardedClose");
        rig.ads.SourceRewarded();  // a late report after closing changes nothing either
        EXPECT_FALSE(rig.ads.rewardedShowing()) << c.what;
        EXPECT_EQ(GameManager::Hints(), c.hints) << c.what;
        EXPECT_EQ(rig.heard, c.heard) << c.what;
    }
}

TEST(InGameAdService, EachRewardedShowGivesItsOwnReward) {
    InGameAdRig rig;
    GameManager::Hints(0);
    for (int show = 0; show < 2; ++show) {
        rig.glue->ShowReward();
        rig.Seconds(16);
        rig.Tap("adRewardedClose");
    }
    EXPECT_EQ(GameManager::Hints(), 2);
}

TEST(InGameAdService, TheCountdownShowsTheSecondsLeft) {
    InGameAdRig rig;
    rig.glue->ShowReward();
    auto* label = rig.Find("adRewardedCountdown")->Get<Label>();
    EXPECT_EQ(label->text, "Reward in 15 s");
    rig.Seconds(3.1f);
    EXPECT_EQ(label->text, "Reward in 12 s");
    EXPECT_EQ(rig.ads.rewardedSecondsLeft(), 12);
}

// The interstitial covers the game: a tap anywhere lands on the ad, and the close button
// appears only after its delay.
TEST(InGameAdService, InterstitialCoversTheGameAndClosesAfterTheDelay) {
    InGameAdRig rig;
    rig.ads.LoadInterstitial();
    ASSERT_TRUE(rig.ads.IsInterstitialReady());
    rig.board->mainmenu->SetActive(true);
    rig.glue->ShowInterstitial();
    EXPECT_EQ(rig.heard, (Heard{"i-opened", "i-shown"}));
    EXPECT_FALSE(rig.board->mainmenu->activeSelf());  // the glue's shown handler
    EXPECT_FALSE(rig.ads.IsInterstitialReady());
    Element* hit = rig.rt->scene().HitTest({10, 10});
    ASSERT_NE(hit, nullptr);
    bool onTheAd = false;
    for (Element* e = hit; e; e = e->parent()) onTheAd = onTheAd || e == rig.Find("adInterstitial");
    EXPECT_TRUE(onTheAd) << hit->name;
    EXPECT_FALSE(rig.Find("adInterstitialClose")->activeSelf());
    rig.Seconds(2.5f);
    EXPECT_FALSE(rig.Find("adInterstitialClose")->activeSelf());
    rig.Seconds(1);
    ASSERT_TRUE(rig.Find("adInterstitialClose")->ActiveInHierarchy());
    rig.Tap("adInterstitialClose");
    EXPECT_EQ(rig.heard, (Heard{"i-opened", "i-shown", "i-closed"}));
    EXPECT_FALSE(rig.ads.interstitialShowing());
    EXPECT_TRUE(rig.ads.IsInterstitialReady());  // the glue's closed handler loads the next
}

TEST(InGameAdService, FailuresComeThroughTheCallbacks) {
    struct Case {
        const char* what;
        bool fail;
        void (*act)(InGameAdRig&);
        Heard heard;
    } cases[] = {
        {"load, fail mode",
         true,
         [](InGameAdRig& r) { r.ads.LoadInterstitial(); },
         {"i-load-failed"}},
        {"show, fail mode",
         true,
         [](InGameAdRig& r) { r.ads.ShowInterstitial("DefaultInterstitial"); },
         {"i-show-failed"}},
        {"show, nothing loaded",
         false,
         [](InGameAdRig& r) { r.ads.ShowInterstitial("DefaultInterstitial"); },
         {"i-show-failed"}},
        {"rewarded, fail mode",
         true,
         [](InGameAdRig& r) { r.ads.ShowRewardedVideo("DefaultRewardedVideo"); },
         {"reward-show-failed"}},
        {"rewarded over a rewarded",
         false,
         [](InGameAdRig& r) {
             r.ads.ShowRewardedVideo("DefaultRewardedVideo");
             r.ads.ShowRewardedVideo("DefaultRewardedVideo");
         },
         {"opened", "started", "reward-show-failed"}},
    };
    for (const auto& c : cases) {
        InGameAdRig rig({c.fail, 3, 15});
        GameManager::Hints(0);
        rig.board->LoadedAds->SetActive(true);
        c.act(rig);
        EXPECT_EQ(rig.heard, c.heard) << c.what;
        EXPECT_EQ(GameManager::Hints(), 0) << c.what;
    }
}

TEST(InGameAdService, BannerIsAStripAlongTheBottomOnTopOfTheGame) {
    InGameAdRig rig;
    EXPECT_TRUE(rig.ads.bannerVisible());  // the glue displays it on its first frame
    rig.rt->scene().root().AddChild("laterGameElement");
    rig.glue->ShowBanner();
    const Rect r = rig.Find("adBanner")->ScreenRect();
    const Vec2 screen = rig.rt->scene().screenSize();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.w, screen.x);
    EXPECT_GT(r.h, 0);
    EXPECT_LT(r.h, screen.y / 8);
    EXPECT_EQ(rig.rt->scene().root().children().back()->name, "adOverlay");
    rig.glue->HideBanner();
    EXPECT_FALSE(rig.ads.bannerVisible());
}

TEST(InGameAdService, FailModeShowsNoBanner) {
    InGameAdRig failing({true, 3, 15});
    failing.glue->ShowBanner();
    EXPECT_FALSE(failing.ads.bannerVisible());
}

TEST(InGameAdService, NeverLogsTheApplicationKey) {
    InGameAdRig rig;
    rig.ads.Initialize("c0ffee42");
    for (const auto& l : rig.log.lines) EXPECT_EQ(l.find("c0ffee42"), std::string::npos);
}

}  // namespace
