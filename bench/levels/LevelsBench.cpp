// bench_levels: puzzles per second (items_per_second) for the solver on each shared puzzle
// set (solve and prove the solution unique), for making unique minimal puzzles, and for
// grading random minimal puzzles. All single-threaded.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Grader.h"
#include "Grid.h"
#include "PuzzleGenerator.h"
#include "Solver.h"

namespace {

const std::vector<Grid>& Set(const std::string& name) {
    static std::map<std::string, std::vector<Grid>> sets;
    auto& set = sets[name];
    if (set.empty()) {
        std::ifstream in(std::string(SUDOKU_SHARED_DATA) + "/" + name);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#')
                if (auto g = Grid::FromLine(line.substr(0, 81))) set.push_back(*g);
    }
    return set;
}

// One iteration solves the whole set once, so every puzzle weighs the same.
void BM_Solve(benchmark::State& state, const char* name) {
    const auto& puzzles = Set(name);
    if (puzzles.empty()) {
        state.SkipWithError("puzzle set missing");
        return;
    }
    int64_t wrong = 0;
    for (auto _ : state)
        for (const Grid& p : puzzles) wrong += Solver::Count(p, 2).count != 1;
    if (wrong) state.SkipWithError("a puzzle without exactly one solution");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK_CAPTURE(BM_Solve, 17_clue, "17-clue.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, magictour_top1465, "magictour-top1465.txt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, forum_hardest_1106, "forum-hardest-1106.txt")
    ->Unit(benchmark::kMillisecond);

// A random solved grid reduced until no given can go: one unique minimal puzzle.
void BM_GenerateMinimal(benchmark::State& state) {
    PuzzleGenerator gen(1);
    const auto symmetry = static_cast<PuzzleGenerator::Symmetry>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(gen.Next(symmetry, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateMinimal)
    ->Arg(static_cast<int>(PuzzleGenerator::Symmetry::None))
    ->Arg(static_cast<int>(PuzzleGenerator::Symmetry::Rotational))
    ->Unit(benchmark::kMicrosecond);

// Grading random minimal puzzles, the mix the level maker sees.
void BM_GradeMinimal(benchmark::State& state) {
    static const std::vector<Grid> puzzles = [] {
        PuzzleGenerator gen(2);
        std::vector<Grid> v;
        for (int i = 0; i < 2000; ++i)
            v.push_back(gen.Next(PuzzleGenerator::Symmetry::None, 0).givens);
        return v;
    }();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Grader::Rate(puzzles[i]));
        if (++i == puzzles.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GradeMinimal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
