// Whether the game's moving moments hold 60 frames a second with the software renderer: the
// board reveal, the new-game menu sliding in and out, and the result sequence after the last
// digit. Each iteration plays the whole moment frame by frame as the window does (one 1/60 s
// step of the game, then a full redraw) and times every frame; the counters give the mean and
// the worst frame of the run in milliseconds and the frames a moment takes. A frame over
// 16.7 ms would be a visible stutter at 60 Hz.
//
//   cmake --preset release && cmake --build --preset release --target bench_render
//   build/release/bench/render/bench_render --benchmark_filter=Motion
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "GameScreen.h"
#include "board/Block.h"
#include "platform/Animator.h"
#include "prefs/GameManager.h"

namespace {

// Frame times of one benchmark run, over all its iterations.
struct FrameStats {
    double worstMs = 0, totalMs = 0;
    int frames = 0;

    // One frame as the window makes it: a step of the game, then the picture.
    void Frame(GameScreen& g) {
        const auto start = std::chrono::steady_clock::now();
        g.Frames(1);
        g.Draw();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_frame_ms"] = worstMs;
        state.counters["mean_frame_ms"] = frames ? totalMs / frames : 0;
        state.counters["frames_per_moment"] =
            state.iterations() ? static_cast<double>(frames) / state.iterations() : 0;
    }
};

bool Ready(benchmark::State& state, GameScreen& g) {
    if (g.sceneRenderer && SudokuManager::intance && MainMenu::intance &&
        SudokuManager::intance->blocks.size() == 81)
        return true;
    state.SkipWithError("no software renderer or no board");
    return false;
}

// The rows uncovered one after another: nine 0.05 s steps, then each row's 0.5 s fade.
void BM_MotionBoardReveal(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!Ready(state, g)) return;
    SudokuManager& sm = *SudokuManager::intance;
    g.Draw();
    FrameStats stats;
    for (auto _ : state) {
        g.rt->scheduler().Start(&sm, sm.PlayNewGameAnimation());
        while (g.rt->animator().Any() || GameManager::IsGamePause()) stats.Frame(g);
    }
    stats.Report(state);
}
BENCHMARK(BM_MotionBoardReveal)->Unit(benchmark::kMillisecond);

// The new-game menu slides up over 0.2 s and back down.
void BM_MotionNewGameMenu(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!Ready(state, g)) return;
    MainMenu& menu = *MainMenu::intance;
    g.Draw();
    FrameStats stats;
    for (auto _ : state) {
        menu.OpenNewMenu();
        while (g.rt->animator().Any()) stats.Frame(g);
        menu.CloseNewMenu();
        while (g.rt->animator().Any()) stats.Frame(g);
    }
    stats.Report(state);
}
BENCHMARK(BM_MotionNewGameMenu)->Unit(benchmark::kMillisecond);

// The last digit of a level, then the three seconds of the result sequence: the result panel,
// its badge and times, and the last result panel two seconds later. Between iterations the
// level is loaded again and filled up to its last open cell, outside the timing.
void BM_MotionResult(benchmark::State& state) {
    GameScreen& g = Screen();
    if (!Ready(state, g)) return;
    SudokuManager& sm = *SudokuManager::intance;
    const auto mode = static_cast<int32_t>(GameManager::GameMode());
    const int32_t level = std::max<int32_t>(0, GameManager::LastLoaded());
    g.Draw();
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        sm.LoadGame(mode, level);
        MainMenu::intance->ResumeGame(false);
        g.Frames(60);
        Block* last = nullptr;
        for (Block* b : sm.blocks) {
            if (!b->canEdit() || b->num() != 0) continue;
            if (last) {
                sm.OnBlockClick(last);
                sm.SetNumber(last->andNum());
            }
            last = b;
        }
        g.Frames(2);
        g.Draw();
        state.ResumeTiming();
        if (!last) break;
        sm.OnBlockClick(last);
        sm.SetNumber(last->andNum());
        if (!sm.IsGameCompleted()) {
            state.SkipWithError("the level did not end with its last digit");
            break;
        }
        for (int i = 0; i < 180; ++i) stats.Frame(g);
    }
    stats.Report(state);
}
BENCHMARK(BM_MotionResult)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
