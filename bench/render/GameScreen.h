// The game screen for the render benchmarks: the game over the test world's fakes,
// its main scene built and played up to a level of the easy mode in play (a cell selected, the
// tutorial done), and SDL's software renderer over a plain surface of the screen's size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "app/LevelPackProvider.h"
#include "app/MainScene.h"
#include "backends/sdl/SceneRenderer.h"
#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "platform/FileResources.h"
#include "support/TestWorld.h"

inline constexpr int kWidth = 750, kHeight = 1334;

struct GameScreen : TestWorld {
    FileResources files{SUDOKU_BENCH_RESOURCES};

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer;

    GameScreen() {
        if (auto text = files.LoadText("config")) config.LoadJson(*text);
        LevelPackProvider::Install(files, &log);
        store.SetInt("tutorial", 1);  // a returning player: the tutorial is behind them
        store.SetInt("GameMode", 1);  // Easy
        Services s = AllServices();
        s.resources = &files;
        s.light = nullptr;  // the desktop has no light sensor
        Start(s);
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
