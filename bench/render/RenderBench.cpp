// Frame time of the game screen with SDL's software renderer, the game's default: the main
// scene as the game builds it (a level of the easy mode in play, a cell selected, the tutorial
// done), portrait 750x1334, drawn into a plain surface. Each iteration is a whole redraw
// (SceneRenderer::Redraw::Whole: the window draws only the changed part, or nothing, when it
// can), so this is the cost of a frame in which much on the screen changed. The budget is
// 4 ms, a quarter of a 60 Hz frame.
//
//   cmake --preset release && cmake --build --preset release --target bench_render
//   build/release/bench/render/bench_render
//
// SUDOKU_BENCH_PNG=PATH writes the drawn picture once, to look at what was measured.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameScreen.h"

namespace {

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

// What a frame that changed nothing costs the window instead: the renderer lists what the
// scene shows, finds it the same as the last picture and paints nothing.
void BM_UnchangedFrame(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!g.sceneRenderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    g.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            g.sceneRenderer->Draw(g.rt->scene(), SceneRenderer::Redraw::IfChanged));
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

// A frame in which only the clock ticks, as the window draws it with the software renderer:
// the part of the picture the clock's text covers, over what the last frame left.
void BM_ClockTick(benchmark::State& state) {
    GameScreen& g = Screen();
    Element* clock = g.rt->scene().Find("timeLable");
    Label* label = clock ? clock->Get<Label>() : nullptr;
    if (!g.sceneRenderer || !label) {
        state.SkipWithError("no software renderer or no clock");
        return;
    }
    const std::string shown = label->text;
    g.Draw();
    int64_t painted = 0;
    bool odd = false;
    for (auto _ : state) {
        label->text = (odd = !odd) ? "00 : 06" : "00 : 05";
        if (g.sceneRenderer->Draw(g.rt->scene(), SceneRenderer::Redraw::Damaged) ==
            SceneRenderer::Painted::Part) {
            for (const SDL_Rect& d : g.sceneRenderer->damageRects()) painted += int64_t{d.w} * d.h;
        }
        SDL_RenderPresent(g.renderer);
    }
    label->text = shown;
    state.counters["damage_px"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
