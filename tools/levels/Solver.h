// Counts the solutions of a puzzle up to a limit, fast enough to check uniqueness inside the
// puzzle generator. Candidates are kept per digit and band as 27-bit masks; propagation applies
// the band's row/box interplay, naked singles and hidden singles, and the search branches on a
// cell with the fewest candidates.
#pragma once

#include <cstdint>
#include <random>

#include "Grid.h"

class Solver {
  public:
    struct Result {
        int count = 0;  // solutions found, at most the limit asked for
        Grid solution;  // the first solution found; meaningful when count > 0
    };

    // Solutions of puzzle, counting stops at limit (>= 1). A puzzle with clashing givens has 0.
    static Result Count(const Grid& puzzle, int limit);

    // Whether puzzle has exactly one solution.
    static bool IsUnique(const Grid& puzzle) { return Count(puzzle, 2).count == 1; }

    // Whether puzzle has a solution in which cell does not hold digit: with cell emptied from a
    // unique puzzle, false means the puzzle stays unique without that given.
    static bool HasSolutionAvoiding(const Grid& puzzle, int cell, int digit);

    // A solution of puzzle chosen at random (branches tried in random order), or count 0.
    static Result RandomSolution(const Grid& puzzle, std::mt19937_64& rng);
};
