// Makes the shipped levels of one mode: candidate puzzles on all threads, kept when their
// grade and givens fit the mode's band, the first ten ordered from gentle to harder.
#pragma once

#include <cstdint>
#include <vector>

#include "Grader.h"
#include "Grid.h"
#include "ModeBand.h"

class LevelMaker {
  public:
    struct Level {
        Grid givens;
        Grid solution;
        Grader::Grade grade;
    };
    struct Options {
        const ModeBand* band = nullptr;
        int count = 0;
        uint64_t seed = 1;
        int threads = 1;
        int64_t maxCandidates = 100'000'000;  // gives up after trying this many
    };
    struct Stats {
        int64_t candidates = 0;  // puzzles made and looked at
        int64_t accepted = 0;    // of those, in the band (before duplicates were dropped)
    };

    // The levels, count of them unless maxCandidates ran out first. The same options give the
    // same levels whatever the number of threads: candidate i is drawn from its own seed and
    // the levels are the first accepted candidates by i.
    static std::vector<Level> Make(const Options& options, Stats* stats = nullptr);

    // One candidate: a random solved grid reduced to a givens count drawn from the band's
    // range, and its grade. Deterministic in (seed, index).
    static Level Candidate(const ModeBand& band, uint64_t seed, int64_t index);

    // Reorders levels so that the first ten rise in difficulty across the spread of the whole
    // set (the easiest first) and the rest keep their order.
    static void OrderForPlay(std::vector<Level>& levels);
};
