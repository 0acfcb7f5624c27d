#include "PuzzleGenerator.h"

#include <gtest/gtest.h>

#include "Solver.h"

namespace {

using Sym = PuzzleGenerator::Symmetry;

// The puzzle has its solution as only solution, and no given (or symmetric pair of givens)
// can go without a second solution appearing.
void ExpectUniqueAndMinimal(const PuzzleGenerator::Puzzle& p, Sym symmetry) {
    ASSERT_TRUE(p.solution.IsValidSolution());
    ASSERT_TRUE(p.solution.Extends(p.givens));
    const auto r = Solver::Count(p.givens, 2);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.solution, p.solution);
    for (int c = 0; c < 81; ++c) {
        if (!p.givens[c]) continue;
        Grid fewer = p.givens;
        fewer[c] = 0;
        if (symmetry == Sym::Rotational) fewer[80 - c] = 0;
        EXPECT_EQ(Solver::Count(fewer, 2).count, 2) << p.givens.ToLine() << " without " << c;
    }
}

TEST(PuzzleGenerator, MakesUniqueMinimalPuzzles) {
    for (Sym symmetry : {Sym::None, Sym::Rotational}) {
        PuzzleGenerator gen(11);
        for (int i = 0; i < 20; ++i) {
            const auto p = gen.Next(symmetry, 0);
            ExpectUniqueAndMinimal(p, symmetry);
            if (symmetry != Sym::Rotational) continue;
            for (int c = 0; c < 81; ++c)
                EXPECT_EQ(p.givens[c] != 0, p.givens[80 - c] != 0) << p.givens.ToLine();
        }
    }
}

TEST(PuzzleGenerator, StopsAtTheGivensAskedFor) {
    PuzzleGenerator gen(5);
    for (int minGivens : {30, 36, 45}) {
        const Grid solution = gen.RandomSolution();
        const Grid p = gen.Reduce(solution, Sym::None, minGivens);
        EXPECT_EQ(p.Givens(), minGivens);  // random puzzles stay unique well above 30 givens
        EXPECT_TRUE(Solver::IsUnique(p));
        EXPECT_TRUE(solution.Extends(p));
    }
}

TEST(PuzzleGenerator, SameSeedSamePuzzle) {
    PuzzleGenerator a(99), b(99), c(100);
    const auto pa = a.Next(Sym::None, 0);
    EXPECT_EQ(pa.givens, b.Next(Sym::None, 0).givens);
    EXPECT_NE(pa.givens, c.Next(Sym::None, 0).givens);
}

}  // namespace
