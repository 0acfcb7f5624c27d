// What a shipped level of each mode must be: its givens range and the range of the hardest
// technique it needs, rising from mode to mode; and the order of difficulty within a mode.
#pragma once

#include <span>
#include <string_view>
#include <tuple>

#include "Grader.h"
#include "PuzzleGenerator.h"

struct ModeBand {
    std::string_view folder;  // the resource folder: "Easy" for "Easy/Level_12"
    int minGivens;
    int maxGivens;
    Technique easiest;  // the hardest technique a level needs lies in [easiest, hardest]
    Technique hardest;
    PuzzleGenerator::Symmetry symmetry;  // how the level maker lays out the givens

    bool Accepts(const Grader::Grade& grade, int givens) const;

    // The four graded modes, Easy to Expert.
    static std::span<const ModeBand> All();
    static const ModeBand* ForFolder(std::string_view folder);

    // Sort key, easier first: the rating of the hardest technique, then how many steps needed
    // more than singles, then how many steps needed the hardest technique, then fewer givens.
    static std::tuple<int, int, int, int> Difficulty(const Grader::Grade& grade, int givens);
};
