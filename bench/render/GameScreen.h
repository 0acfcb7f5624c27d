// The game screen for the render benchmarks: the game over fakes of every outside service,
// its main scene built and played up to a level of the easy mode in play (a cell selected, the
// tutorial done), and SDL's software renderer over a plain surface of the screen's size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "app/LevelPackProvider.h"
#include "app/MainScene.h"
#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "platform/Config.h"
#include "platform/FileResources.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/FakeAdService.h"
#include "platform/fakes/FakeHttp.h"
#include "platform/fakes/FakeNotifications.h"
#include "platform/fakes/FakeRateDialog.h"
#include "platform/fakes/FakeSystemLanguage.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingAppEvents.h"
#include "platform/fakes/RecordingBrowser.h"
#include "platform/fakes/RecordingClipboard.h"
#include "platform/fakes/RecordingEventAnalytics.h"
#include "platform/fakes/RecordingLog.h"
#include "platform/fakes/RecordingProductAnalytics.h"
#include "platform/fakes/RecordingToast.h"
#include "platform/sdl/SceneRenderer.h"

inline constexpr int kWidth = 750, kHeight = 1334;

struct GameScreen {
    MemorySettingsStore store;
    FileResources resources{SUDOKU_BENCH_RESOURCES};
    RecordingLog log;
    RecordingClipboard clipboard;
    RecordingToast toast;
    RecordingBrowser browser;
    Config config;
    FakeHttp http;
    FakeSystemLanguage language{"en"};
    FakeNotifications notifications;
    FakeRateDialog rateDialog;
    FakeAdService ads;
    AnalyticsRecorder reports;
    RecordingProductAnalytics productAnalytics{reports};
    RecordingEventAnalytics eventAnalytics{reports};
    RecordingAppEvents appEvents{reports};
    std::unique_ptr<Runtime> rt;
    uint64_t frame = 0;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer;

    GameScreen() {
        if (auto text = resources.LoadText("config")) config.LoadJson(*text);
        LevelPackProvider::Install(resources, &log);
        store.SetInt("tutorial", 1);  // a returning player: the tutorial is behind them
        store.SetInt("GameMode", 1);  // Easy
        Services s;
        s.store = &store;
        s.resources = &resources;
        s.log = &log;
        s.clipboard = &clipboard;
        s.toast = &toast;
        s.browser = &browser;
        s.config = &config;
        s.http = &http;
        s.language = &language;
        s.notifications = &notifications;
        s.rateDialog = &rateDialog;
        s.ads = &ads;
        s.productAnalytics = &productAnalytics;
        s.eventAnalytics = &eventAnalytics;
        s.appEvents = &appEvents;
        rt = std::make_unique<Runtime>(s);
        MainScene::SetScreenSize(rt->scene(), {kWidth, kHeight});
        MainScene::Build(*rt, nullptr);
        Frames(240);  // start, level load and the board reveal
        if (MainMenu* m = MainMenu::intance) m->ResumeGame(false);
        if (SudokuManager* sm = SudokuManager::intance; sm && sm->blocks.size() == 81)
            sm->OnBlockClick(sm->blocks[40]);
        Frames(60);

        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            sceneRenderer = std::make_unique<SceneRenderer>(renderer, SUDOKU_BENCH_RESOURCES, &log);
            sceneRenderer->SetSurface(surface);
        }
    }
    ~GameScreen() {
        sceneRenderer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(FrameDeltaAt60(frame++));
    }
    void Draw() {
        sceneRenderer->Draw(rt->scene());
        SDL_RenderPresent(renderer);
    }
};

// The one game screen of a benchmark run (the game's components are one per process).
inline GameScreen& Screen() {
    static GameScreen screen;
    return screen;
}
