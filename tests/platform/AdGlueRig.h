// The ad glue over a real ad service, with the board controller's ad panels and hint badge as
// the game has them; every callback the service delivers is heard by name. Frames run at 60
// per second of the virtual clock.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AppodealConroll.h"
#include "board/SudokuManager.h"
#include "platform/Config.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingLog.h"

template <class Service>
struct AdGlueRig {
    MemorySettingsStore store;
    RecordingLog log;
    Config config;
    Service ads;  // outlives the runtime, whose glue unsubscribes when it goes
    std::unique_ptr<Runtime> rt;
    AppodealConroll* glue = nullptr;
    SudokuManager* board = nullptr;
    std::vector<std::string> heard;  // callbacks in the order delivered
    uint64_t frame = 0;

    // `options` go to the service's constructor before its log.
    template <class... Options>
    explicit AdGlueRig(Options... options) : ads(options..., &log) {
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
        board->ListenTo(*glue);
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
    ~AdGlueRig() { ads.Unsubscribe(this); }
    AdGlueRig(const AdGlueRig&) = delete;
    AdGlueRig& operator=(const AdGlueRig&) = delete;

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
