// The settings store is written after every move (the saved board, about 9 KB) and every
// second (the game time); a read is a mirror look-up. The board is turned into text after
// every move and back when a game is resumed.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "backends/sqlite/SqliteSettingsStore.h"
#include "session/DataGame.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder of its own, removed afterwards.
struct TempStore {
    fs::path dir;
    std::unique_ptr<SqliteSettingsStore> store;
    TempStore() {
        dir = fs::temp_directory_path() / ("bench_core_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = SqliteSettingsStore::Open(dir / "settings.db", nullptr);
    }
    ~TempStore() {
        store.reset();
        fs::remove_all(dir);
    }
};

// A board as it is mid-game: givens, player digits and a few notes.
DataGame MidGameBoard() {
    DataGame g;
    g.blocks.resize(81);
    for (int i = 0; i < 81; ++i) {
        DataBlock& b = g.blocks[i];
        b.andNum = (i * 3 + i / 27 + i % 9) % 9 + 1;
        b.canEdit = i % 3 != 0;
        b.num = (!b.canEdit || i % 5 == 0) ? b.andNum : 0;
        if (b.num == 0 && i % 2) b.hintNum[i % 9] = b.hintNum[(i + 4) % 9] = true;
    }
    return g;
}

void BM_StoreWriteString9K(benchmark::State& state) {
    TempStore t;
    std::string text(9 * 1024, 'x');
    for (auto _ : state) {
        text[0] = static_cast<char>('a' + (state.iterations() % 26));
        t.store->SetString("savedGame", text);
    }
}
BENCHMARK(BM_StoreWriteString9K);

void BM_StoreWriteFloat(benchmark::State& state) {
    TempStore t;
    float v = 0;
    for (auto _ : state) t.store->SetFloat("GameTime", v += 1);
}
BENCHMARK(BM_StoreWriteFloat);

void BM_StoreRead(benchmark::State& state) {
    TempStore t;
    t.store->SetFloat("GameTime", 75);
    for (int i = 0; i < 40; ++i) t.store->SetInt("key" + std::to_string(i), i);
    const std::string key = "GameTime";
    for (auto _ : state) benchmark::DoNotOptimize(t.store->GetFloat(key, 0));
}
BENCHMARK(BM_StoreRead);

void BM_DataGameWrite(benchmark::State& state) {
    const DataGame g = MidGameBoard();
    for (auto _ : state) benchmark::DoNotOptimize(ToJson(g));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ToJson(g).size()));
}
BENCHMARK(BM_DataGameWrite);

void BM_DataGameRead(benchmark::State& state) {
    const std::string text = ToJson(MidGameBoard());
    for (auto _ : state) {
        auto g = DataGameFromJson(text);
        benchmark::DoNotOptimize(g);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DataGameRead);

}  // namespace
