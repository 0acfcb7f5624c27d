// Makes puzzles with exactly one solution: a random solved grid, then givens taken away in a
// random order, each removal kept only when the solver proves the solution still unique.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "Grid.h"

class PuzzleGenerator {
  public:
    enum class Symmetry {
        None,
        Rotational,  // cell i and cell 80 - i are both given or both empty
    };
    static std::optional<Symmetry> SymmetryFromName(std::string_view name);  // "none", "rotational"

    struct Puzzle {
        Grid givens;
        Grid solution;
    };

    explicit PuzzleGenerator(uint64_t seed) : rng_(seed) {}

    // A solved grid drawn at random.
    Grid RandomSolution();

    // Takes givens away from solution while it stays the only solution and at least minGivens
    // givens remain. With minGivens 0 (or any count below what uniqueness allows) the result
    // is minimal: no given can go without a second solution appearing (for Rotational, no
    // symmetric pair can).
    Grid Reduce(const Grid& solution, Symmetry symmetry, int minGivens);

    // RandomSolution then Reduce.
    Puzzle Next(Symmetry symmetry, int minGivens);

    std::mt19937_64& Rng() { return rng_; }

  private:
    std::mt19937_64 rng_;
};
