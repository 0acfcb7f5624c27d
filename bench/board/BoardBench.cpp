// Costs of one move on a built board, with the real SQLite settings store in a temporary file:
//   SetNumber        undo record, saved game written to the store, 81 cells redrawn, pad recount,
//                    completion check over the whole board (it never completes here)
//   UpdateAllBlockUI the redraw of 81 cells and the recount alone
// SetNumber also runs over the in-memory store, to tell the move's own cost from the disk write.
// Run from the release preset: ./build/release/bench/board/bench_board
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "backends/sqlite/SqliteSettingsStore.h"
#include "board/SudokuManager.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "prefs/GameManager.h"
#include "session/DataGame.h"
#include "support/BoardWorld.h"
#include "themes/ThemeManager.h"

namespace {

const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct World {
    std::filesystem::path dir;
    std::unique_ptr<ISettingsStore> store;
    std::unique_ptr<Runtime> rt;
    SudokuManager* sm = nullptr;

    explicit World(bool sqlite = true) {
        dir =
            std::filesystem::temp_directory_path() / ("bench_board_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        if (sqlite)
            store = SqliteSettingsStore::Open(dir / "settings.db", nullptr);
        else
            store = std::make_unique<MemorySettingsStore>();
        Services s;
        s.store = store.get();
        rt = std::make_unique<Runtime>(s);
        Element& root = rt->scene().root();
        auto* themes = root.AddChild("themes")->Add<ThemeManager>();
        themes->themes = {Theme{}};
        sm = board_test::AddBoard(root);
        sm->SetupSudokuObjects();

        // A full board: a third of the cells are the player's and already hold their digit,
        // except the last cell, where the moves are made. The completion check thus walks the
        // whole board before it meets the one wrong cell.
        DataGame level;
        for (int i = 0; i < 81; ++i) {
            DataBlock b;
            b.andNum = kSolution[i] - '0';
            b.canEdit = i % 3 == 1 || i == 80;
            b.num = i == 80 ? 0 : b.andNum;
            level.blocks.push_back(b);
        }
        for (int i = 0; i < 81; ++i) sm->blocks[i]->DataBlock(level.blocks[i]);
        GameManager::IsGamePause(false);
        GameManager::AutoRemoveNotes(true);
        sm->OnBlockClick(sm->blocks[80]);
    }
    ~World() {
        rt.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// state.range(0): 1 with the SQLite store, 0 with the in-memory one (the move without the disk).
void BM_SetNumber(benchmark::State& state) {
    World w(state.range(0) != 0);
    int digit = 1;
    size_t moves = 0;
    for (auto _ : state) {
        w.sm->SetNumber(digit);  // 1 and 2 both clash in the last row: the board never completes
        digit = digit == 1 ? 2 : 1;  // always a real change
        // The history is saved with every move: a new game now and then keeps it to a
        // game's length.
        if (++moves % 256 == 0) w.sm->LoadGame(RecordOf(w.sm->board()), 0);
    }
    benchmark::DoNotOptimize(w.sm->blocks[80]->num());
}
BENCHMARK(BM_SetNumber)->ArgName("sqlite")->Arg(1)->Arg(0);

void BM_UpdateAllBlockUI(benchmark::State& state) {
    World w;
    for (auto _ : state) w.sm->UpdateAllBlockUI();
    benchmark::DoNotOptimize(w.sm->blocks[80]->bg->color);
}
BENCHMARK(BM_UpdateAllBlockUI);

}  // namespace
