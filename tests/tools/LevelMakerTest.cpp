#include "LevelMaker.h"

#include <gtest/gtest.h>

#include "Solver.h"

namespace {

TEST(LevelMaker, MakesLevelsInsideTheBandWithOneSolution) {
    for (const ModeBand& band : ModeBand::All()) {
        LevelMaker::Options o;
        o.band = &band;
        o.count = 6;
        o.seed = 3;
        o.threads = 2;
        const auto levels = LevelMaker::Make(o);
        ASSERT_EQ(levels.size(), 6u) << band.folder;
        for (const auto& l : levels) {
            EXPECT_TRUE(band.Accepts(l.grade, l.givens.Givens())) << band.folder;
            EXPECT_TRUE(band.Accepts(Grader::Rate(l.givens), l.givens.Givens())) << band.folder;
            const auto r = Solver::Count(l.givens, 2);
            EXPECT_EQ(r.count, 1);
            EXPECT_EQ(r.solution, l.solution);
        }
    }
}

TEST(LevelMaker, TheNumberOfThreadsDoesNotChangeTheLevels) {
    LevelMaker::Options o;
    o.band = ModeBand::ForFolder("Medium");
    o.count = 8;
    o.seed = 17;
    o.threads = 1;
    const auto one = LevelMaker::Make(o);
    o.threads = 4;
    const auto four = LevelMaker::Make(o);
    ASSERT_EQ(one.size(), four.size());
    for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].givens, four[i].givens) << i;
}

TEST(LevelMaker, GivesUpWhenCandidatesRunOut) {
    LevelMaker::Options o;
    o.band = ModeBand::ForFolder("Hard");
    o.count = 1000;
    o.maxCandidates = 50;
    LevelMaker::Stats stats;
    const auto levels = LevelMaker::Make(o, &stats);
    EXPECT_LT(levels.size(), 1000u);
    EXPECT_EQ(stats.candidates, 50);
}

TEST(LevelMaker, OpensWithTenLevelsOfRisingDifficulty) {
    LevelMaker::Options o;
    o.band = ModeBand::ForFolder("Expert");
    o.count = 40;
    o.seed = 8;
    o.threads = 4;
    auto levels = LevelMaker::Make(o);
    ASSERT_EQ(levels.size(), 40u);
    auto before = levels;
    LevelMaker::OrderForPlay(levels);
    ASSERT_EQ(levels.size(), 40u);
    const auto key = [](const LevelMaker::Level& l) {
        return ModeBand::Difficulty(l.grade, l.givens.Givens());
    };
    for (size_t i = 1; i < 10; ++i) EXPECT_LE(key(levels[i - 1]), key(levels[i])) << i;
    EXPECT_LT(key(levels[0]), key(levels[9]));
    // The same levels, each once.
    std::vector<std::string> a, b;
    for (const auto& l : levels) a.push_back(l.givens.ToLine());
    for (const auto& l : before) b.push_back(l.givens.ToLine());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

}  // namespace
