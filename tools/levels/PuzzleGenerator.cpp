#include "PuzzleGenerator.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "Solver.h"

std::optional<PuzzleGenerator::Symmetry> PuzzleGenerator::SymmetryFromName(std::string_view name) {
    if (name == "none") return Symmetry::None;
    if (name == "rotational") return Symmetry::Rotational;
    return std::nullopt;
}

Grid PuzzleGenerator::RandomSolution() {
    // The three boxes on the diagonal share no row or column, so any digits in them are
    // consistent; the solver's randomly ordered branching fills in the rest.
    Grid start;
    std::array<uint8_t, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int box = 0; box < 3; ++box) {
        std::shuffle(digits.begin(), digits.end(), rng_);
        for (int k = 0; k < 9; ++k) start[(box * 3 + k / 3) * 9 + box * 3 + k % 3] = digits[k];
    }
    return Solver::RandomSolution(start, rng_).solution;
}

Grid PuzzleGenerator::Reduce(const Grid& solution, Symmetry symmetry, int minGivens) {
    std::array<int, 81> order;
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng_);
    Grid puzzle = solution;
    int givens = 81;
    for (int c : order) {
        const int twin = 80 - c;
        if (symmetry == Symmetry::Rotational && twin < c) continue;  // its orbit was tried
        if (puzzle[c] == 0) continue;
        const bool pair = symmetry == Symmetry::Rotational && twin != c;
        const int take = pair ? 2 : 1;
        if (givens - take < minGivens) continue;
        Grid trial = puzzle;
        trial[c] = 0;
        if (pair) trial[twin] = 0;
        // Emptying one cell keeps the solution unique exactly when no solution puts another
        // digit there; for a pair the full count is needed.
        const bool unique =
            pair ? Solver::IsUnique(trial) : !Solver::HasSolutionAvoiding(trial, c, solution[c]);
        if (unique) {
            puzzle = trial;
            givens -= take;
        }
    }
    return puzzle;
}

PuzzleGenerator::Puzzle PuzzleGenerator::Next(Symmetry symmetry, int minGivens) {
    Puzzle p;
    p.solution = RandomSolution();
    p.givens = Reduce(p.solution, symmetry, minGivens);
    return p;
}
