// Frame time of the game screen with SDL's software renderer, the game's default: the main
// scene as the game builds it (a level of the easy mode in play, a cell selected, the tutorial
// done), portrait 750x1334, drawn into a plain surface. Each iteration is a full redraw:
// SceneRenderer::Draw always paints every active element (the window skips a frame only when
// its fingerprint of the scene is unchanged, and the benchmark never asks it), so this is the
// cost of a frame in which anything on the screen changed. The budget is 4 ms, a quarter of a
// 60 Hz frame.
//
//   cmake --preset release && cmake --build --preset release --target bench_render
//   build/release/bench/render/bench_render
//
// SUDOKU_BENCH_PNG=PATH writes the drawn picture once, to look at what was measured.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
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

namespace {

constexpr int kWidth = 750, kHeight = 1334;

// The game over fakes of every outside service, its scene built and played up to a level in
// play, and a software renderer over a surface of the screen's size.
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
        if (renderer)
            sceneRenderer = std::make_unique<SceneRenderer>(renderer, SUDOKU_BENCH_RESOURCES, &log);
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

// What one frame paints, from the scene alone: pixels of plain rectangles drawn opaque and
// blended, of sprites, and the number of labels. Explains where a frame's time goes; the
// renderer's cost is about proportional to the pixels it touches, blended ones costing most.
struct Paint {
    double opaque = 0, blended = 0, sprites = 0;
    int labels = 0, elements = 0;
    void Walk(const Element& e, float scale) {
        if (!e.activeSelf()) return;
        ++elements;
        const Rect r = e.ScreenRect();
        const double area = static_cast<double>(r.w) * r.h * scale * scale;
        if (const Image* img = e.Get<Image>(); img && img->enabled && img->color.a > 0) {
            if (!img->sprite.empty())
                sprites += area;
            else if (img->color.a >= 1)
                opaque += area;
            else
                blended += area;
        }
        if (const Label* l = e.Get<Label>(); l && l->enabled && !l->text.empty() && l->color.a > 0)
            ++labels;
        for (size_t i = 0; i < e.ChildCount(); ++i) Walk(*e.Child(i), scale);
    }
};

GameScreen& Screen() {
    static GameScreen screen;
    return screen;
}

// A full redraw with warm caches: the text textures and corner discs made by earlier frames.
void BM_RedrawGameScreen(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!g.sceneRenderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    g.Draw();  // the first frame fills the caches
    if (const char* png = std::getenv("SUDOKU_BENCH_PNG")) IMG_SavePNG(g.surface, png);
    for (auto _ : state) {
        g.Draw();
        benchmark::ClobberMemory();
    }
    Paint paint;
    paint.Walk(g.rt->scene().root(), 1);
    const double screen = static_cast<double>(kWidth) * kHeight;
    state.counters["screens_opaque"] = paint.opaque / screen;  // in whole screens of pixels
    state.counters["screens_blended"] = paint.blended / screen;
    state.counters["screens_sprites"] = paint.sprites / screen;
    state.counters["labels"] = paint.labels;
    state.counters["elements"] = paint.elements;
}
BENCHMARK(BM_RedrawGameScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The first frame of a renderer: every text, corner and sprite is made anew.
void BM_FirstFrameColdCaches(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!g.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        SceneRenderer cold(g.renderer, SUDOKU_BENCH_RESOURCES, &g.log);
        cold.Draw(g.rt->scene());
    }
}
BENCHMARK(BM_FirstFrameColdCaches)->Unit(benchmark::kMillisecond);

// What a frame that changed nothing costs the window instead: the fingerprint walk.
void BM_FingerprintGameScreen(benchmark::State& state) {
    GameScreen& g = Screen();
    for (auto _ : state) benchmark::DoNotOptimize(SceneRenderer::Fingerprint(g.rt->scene()));
}
BENCHMARK(BM_FingerprintGameScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
