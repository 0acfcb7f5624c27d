// A game in play drawn as the desktop's window and the web page draw it, each frame painted
// only where it changed over the last frame's picture, shows what a whole redraw of the same
// frame shows: no stale pixels after taps on the cells and the pad, notes, the eraser, undo.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelPackProvider.h"
#include "app/MainScene.h"
#include "backends/sdl/SceneRenderer.h"
#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "platform/FileResources.h"
#include "support/TestWorld.h"

namespace {

constexpr int kWidth = 540, kHeight = 1100;  // a phone in portrait

// SDL's software renderer over a plain surface of the screen's size.
struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    Picture() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<SceneRenderer>(renderer, SUDOKU_APP_RESOURCES, nullptr);
        scene->SetSurface(surface);
    }
    ~Picture() {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

struct GameRedrawTest : testing::Test, TestWorld {
    FileResources files{SUDOKU_APP_RESOURCES};
    bool ttf = TTF_Init() == 0;
    std::unique_ptr<Picture> partial, whole;
    SudokuManager* board = nullptr;

    GameRedrawTest() {
        if (auto text = files.LoadText("config")) config.LoadJson(*text);
        LevelPackProvider::Install(files, &log);
        store.SetInt("tutorial", 1);  // a returning player
        store.SetInt("GameMode", 1);  // Easy
        Services s = AllServices();
        s.resources = &files;
        Start(s);
        MainScene::SetScreenSize(rt->scene(), {kWidth, kHeight});
        MainScene::Build(*rt, nullptr);
        Frames(240);  // start, level load and the board reveal
        if (MainMenu* m = MainMenu::intance) m->ResumeGame(false);
        board = SudokuManager::intance;
        partial = std::make_unique<Picture>();
        whole = std::make_unique<Picture>();
        partial->scene->Draw(rt->scene(), SceneRenderer::Redraw::Whole);
    }
    ~GameRedrawTest() override {
        partial.reset();
        whole.reset();
        if (ttf) TTF_Quit();
    }

    // Frames as the game runs them, each drawn over the last.
    void DrawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            partial->scene->Draw(rt->scene(), SceneRenderer::Redraw::Damaged);
        }
    }
    // A finger's tap on the middle of element NAME.
    void Tap(const std::string& name) {
        Element* e = rt->scene().Find(name);
        ASSERT_NE(e, nullptr) << name;
        const Rect r = e->ScreenRect();
        const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        rt->scene().PointerDown(at);
        DrawnFrames(2);
        rt->scene().PointerUp(at);
        DrawnFrames(20);
    }
    // The pixels that differ from a whole redraw of the frame, and where they are.
    std::string Stale() {
        whole->scene->Draw(rt->scene(), SceneRenderer::Redraw::Whole);
        int count = 0, x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (partial->At(x, y) != whole->At(x, y)) {
                    ++count;
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (count == 0) return "";
        return std::to_string(count) + " pixels in " + std::to_string(x0) + "," +
               std::to_string(y0) + " to " + std::to_string(x1) + "," + std::to_string(y1);
    }
    // Cell names ("00" to "80") of the cells still to fill, in board order.
    std::vector<std::string> OpenCells() const {
        std::vector<std::string> open;
        for (size_t i = 0; i < board->blocks.size(); ++i)
            if (board->blocks[i]->canEdit() && board->blocks[i]->num() == 0)
                open.push_back((i < 10 ? "0" : "") + std::to_string(i));
        return open;
    }
    int Solution(const std::string& cell) const { return board->blocks[std::stoi(cell)]->andNum(); }
};

TEST_F(GameRedrawTest, EveryFrameDrawnInPartShowsWhatAWholeRedrawShows) {
    ASSERT_TRUE(board && partial->scene && whole->scene);
    const std::vector<std::string> open = OpenCells();
    ASSERT_GE(open.size(), 4u);
    const std::string a = open.front(), b = open[open.size() / 2], c = open.back();
    std::string given;
    for (size_t i = 0; i < board->blocks.size() && given.empty(); ++i)
        if (!board->blocks[i]->canEdit()) given = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string wrong = "lowbtn" + std::to_string(Solution(c) % 9 + 1);
    const struct {
        const char* what;
        std::vector<std::string> taps;
    } steps[] = {
        {"a cell selected", {a}},
        {"its digit entered", {"lowbtn" + std::to_string(Solution(a))}},
        {"the selection moved across the board", {b}},
        {"the selection on a given cell", {given}},
        {"notes written", {c, "pencilrect", "lowbtn1", "lowbtn2", "pencilrect"}},
        {"a note erased", {"eriserRect"}},
        {"a wrong digit, then undone", {wrong, "backRect"}},
        {"the right digit", {"lowbtn" + std::to_string(Solution(c))}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        for (const std::string& name : step.taps) Tap(name);
        EXPECT_EQ(Stale(), "");
    }
    EXPECT_EQ(board->blocks[std::stoi(a)]->num(), Solution(a));  // the taps did play
    EXPECT_EQ(board->blocks[std::stoi(c)]->num(), Solution(c));
}

}  // namespace
