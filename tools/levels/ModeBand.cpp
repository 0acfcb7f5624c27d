#include "ModeBand.h"

#include <array>

namespace {

using Sym = PuzzleGenerator::Symmetry;

// Easy: singles only. Medium: locked candidates or a naked pair at most. Hard: from X-Wing up
// to XY-Wing (hidden pairs, triples and Swordfish between). Expert: colouring and chains.
// XYZ-Wing and quads sit between Hard and Expert and are not shipped. The givens ranges
// overlap a little, the technique ranges do not.
constexpr std::array<ModeBand, 4> kBands = {{
    {"Easy", 36, 40, Technique::HiddenSingleBox, Technique::NakedSingle, Sym::Rotational},
    {"Medium", 30, 35, Technique::Pointing, Technique::NakedPair, Sym::Rotational},
    {"Hard", 26, 31, Technique::XWing, Technique::XYWing, Sym::Rotational},
    {"Expert", 22, 28, Technique::SimpleColouring, Technique::ForcingChain, Sym::Rotational},
}};

}  // namespace

bool ModeBand::Accepts(const Grader::Grade& grade, int givens) const {
    return grade.solved && !grade.broken && givens >= minGivens && givens <= maxGivens &&
           grade.hardest >= easiest && grade.hardest <= hardest;
}

std::span<const ModeBand> ModeBand::All() {
    return kBands;
}

const ModeBand* ModeBand::ForFolder(std::string_view folder) {
    for (const ModeBand& b : kBands)
        if (b.folder == folder) return &b;
    return nullptr;
}

std::tuple<int, int, int, int> ModeBand::Difficulty(const Grader::Grade& grade, int givens) {
    int beyondSingles = 0;
    for (int t = static_cast<int>(Technique::Pointing); t < kTechniqueCount; ++t)
        beyondSingles += grade.uses[static_cast<size_t>(t)];
    return {grade.RatingTenths(), beyondSingles, grade.uses[static_cast<size_t>(grade.hardest)],
            -givens};
}
