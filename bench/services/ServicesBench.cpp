// What the desktop services cost the game's main thread: putting one analytics report into
// the outbox (an SQLite insert), the same when the outbox is full and drops its oldest, and
// a report without consent (dropped at once).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "backends/sqlite/AnalyticsOutbox.h"
#include "platform/analytics/ConsentGate.h"
#include "platform/fakes/MemorySettingsStore.h"

namespace {

namespace fs = std::filesystem;

AnalyticsEvent Report() {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p["time"] = AnalyticsEvent::Number(75.5f);
    p["level"] = "easy";
    return {"product-analytics", "event", "g_finished_game", p};
}

fs::path FreshFile(const char* name) {
    fs::path f = fs::temp_directory_path() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.string() + suffix);
    return f;
}

void BM_OutboxPut(benchmark::State& state) {
    const fs::path file = FreshFile("bench_outbox.sqlite");
    auto box = AnalyticsOutbox::Open(file, nullptr);
    const AnalyticsEvent e = Report();
    for (auto _ : state) box->Put(e);
    state.counters["kept"] = static_cast<double>(box->Count());
}
BENCHMARK(BM_OutboxPut)->Unit(benchmark::kMicrosecond)->Iterations(4000);  // below the bound

// At the bound every put also deletes the oldest report.
void BM_OutboxPutWhenFull(benchmark::State& state) {
    const fs::path file = FreshFile("bench_outbox_full.sqlite");
    auto box = AnalyticsOutbox::Open(file, nullptr);
    const AnalyticsEvent e = Report();
    for (int i = 0; i < 5000; ++i) box->Put(e);
    for (auto _ : state) box->Put(e);
    state.counters["kept"] = static_cast<double>(box->Count());
}
BENCHMARK(BM_OutboxPutWhenFull)->Unit(benchmark::kMicrosecond);

void BM_ReportWithoutConsent(benchmark::State& state) {
    MemorySettingsStore store;
    const fs::path file = FreshFile("bench_outbox_gate.sqlite");
    auto box = AnalyticsOutbox::Open(file, nullptr);
    ConsentGate gate(store, *box, {});
    const AnalyticsEvent e = Report();
    for (auto _ : state) gate.Put(e);
}
BENCHMARK(BM_ReportWithoutConsent);

}  // namespace

BENCHMARK_MAIN();
