// Solves a puzzle the way a person does: at every step it uses the simplest technique of a
// fixed ladder (Technique.h) that gets further, and rates the puzzle by the hardest one needed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Bits81.h"
#include "Grid.h"
#include "Technique.h"

class Grader {
  public:
    struct Grade {
        Technique hardest = Technique::HiddenSingleBox;  // also when no step was needed
        bool solved = false;  // the ladder up to the ceiling reached the solution
        bool broken = false;  // the givens, or a wrong deduction, left a cell or digit no place
        std::array<int, kTechniqueCount> uses{};  // steps taken with each technique
        int RatingTenths() const { return ::RatingTenths(hardest); }
        int Steps() const;
    };

    explicit Grader(const Grid& puzzle);

    // Applies the simplest technique up to ceiling that places a digit or removes a candidate,
    // and returns it; nothing once the board is solved or broken or when nothing up to ceiling
    // gets further.
    std::optional<Technique> Step(Technique ceiling = Technique::ForcingChain);

    bool Solved() const { return !s_.broken && s_.open == 0; }
    bool Broken() const { return s_.broken; }
    int Value(int cell) const { return s_.value[static_cast<size_t>(cell)]; }  // 0 when empty
    bool IsCandidate(int cell, int digit) const {  // digit 1-9, on an empty cell
        return (s_.cand[static_cast<size_t>(cell)] >> (digit - 1)) & 1;
    }
    Grid Board() const;  // placed digits so far

    // Runs the ladder up to ceiling to the end. When it gets stuck short of the solution the
    // hardest technique is NeedsTrial (counted once).
    static Grade Rate(const Grid& puzzle, Technique ceiling = Technique::ForcingChain);

    // Everything a deduction reads and writes; copied whole to follow a forcing chain.
    struct State {
        std::array<uint16_t, 81> cand{};    // candidates of empty cells, bit d-1; 0 once placed
        std::array<uint8_t, 81> value{};    // 0 empty, else the placed digit
        std::array<Bits81, 9> pos{};        // per digit (index d-1), the empty cells it may take
        std::array<uint16_t, 27> placed{};  // per house, the digits placed in it
        int open = 81;                      // empty cells
        bool broken = false;
    };

  private:
    bool Apply(Technique t);
    State s_;
};
