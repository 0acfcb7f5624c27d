#include "LevelMaker.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "PuzzleGenerator.h"

namespace {

// SplitMix64: spreads (seed, index) into unrelated generator seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

LevelMaker::Level LevelMaker::Candidate(const ModeBand& band, uint64_t seed, int64_t index) {
    PuzzleGenerator gen(Mix(seed ^ Mix(static_cast<uint64_t>(index))));
    std::uniform_int_distribution<int> target(band.minGivens, band.maxGivens);
    Level level;
    level.solution = gen.RandomSolution();
    level.givens = gen.Reduce(level.solution, band.symmetry, target(gen.Rng()));
    const int givens = level.givens.Givens();
    if (givens >= band.minGivens && givens <= band.maxGivens)
        level.grade = Grader::Rate(level.givens);
    return level;
}

std::vector<LevelMaker::Level> LevelMaker::Make(const Options& options, Stats* stats) {
    std::vector<Level> levels;
    if (!options.band || options.count <= 0) return levels;
    const ModeBand& band = *options.band;

    std::atomic<int64_t> next{0};
    std::atomic<int64_t> accepted{0};
    std::mutex lock;
    std::vector<std::pair<int64_t, Level>> found;  // guarded by lock

    const auto work = [&] {
        for (;;) {
            // Stop taking new candidates once enough are in; those already taken finish, so
            // every index below the highest taken is looked at.
            if (accepted.load() >= options.count) return;
            const int64_t i = next.fetch_add(1);
            if (i >= options.maxCandidates) return;
            Level level = Candidate(band, options.seed, i);
            if (!band.Accepts(level.grade, level.givens.Givens())) continue;
            std::lock_guard<std::mutex> guard(lock);
            found.emplace_back(i, std::move(level));
            accepted.fetch_add(1);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, options.threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::set<std::string> seen;
    for (auto& [i, level] : found) {
        if (static_cast<int>(levels.size()) == options.count) break;
        if (!seen.insert(level.givens.ToLine()).second) continue;
        levels.push_back(std::move(level));
    }
    if (stats) {
        stats->candidates = std::min(next.load(), options.maxCandidates);
        stats->accepted = static_cast<int64_t>(found.size());
    }
    return levels;
}

void LevelMaker::OrderForPlay(std::vector<Level>& levels) {
    const int n = static_cast<int>(levels.size());
    if (n < 2) return;
    const auto key = [&](int i) {
        const Level& l = levels[static_cast<size_t>(i)];
        return ModeBand::Difficulty(l.grade, l.givens.Givens());
    };
    std::vector<int> byDifficulty(static_cast<size_t>(n));
    std::iota(byDifficulty.begin(), byDifficulty.end(), 0);
    std::stable_sort(byDifficulty.begin(), byDifficulty.end(),
                     [&](int a, int b) { return key(a) < key(b); });
    // Ten picks at even steps through the easier five sixths of the sorted set, the easiest
    // first: the opening levels rise gently through the band. span >= first keeps the picks
    // distinct.
    const int first = std::min(n, 10);
    const int span = std::max(first, n * 5 / 6);
    std::vector<int> opening;
    for (int k = 0; k < first; ++k)
        opening.push_back(byDifficulty[static_cast<size_t>(k * span / first)]);
    std::vector<bool> taken(static_cast<size_t>(n), false);
    for (int i : opening) taken[static_cast<size_t>(i)] = true;
    std::vector<Level> ordered;
    ordered.reserve(static_cast<size_t>(n));
    for (int i : opening) ordered.push_back(levels[static_cast<size_t>(i)]);
    for (int i = 0; i < n; ++i)
        if (!taken[static_cast<size_t>(i)]) ordered.push_back(levels[static_cast<size_t>(i)]);
    levels = std::move(ordered);
}
