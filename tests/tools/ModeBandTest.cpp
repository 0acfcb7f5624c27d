#include "ModeBand.h"

#include <gtest/gtest.h>

namespace {

TEST(ModeBand, DifficultyRisesFromModeToMode) {
    const auto bands = ModeBand::All();
    ASSERT_EQ(bands.size(), 4u);
    const char* folders[] = {"Easy", "Medium", "Hard", "Expert"};
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].folder, folders[i]);
        EXPECT_EQ(ModeBand::ForFolder(folders[i]), &bands[i]);
        EXPECT_LE(bands[i].easiest, bands[i].hardest);
        if (i > 0) {
            EXPECT_GT(bands[i].easiest, bands[i - 1].hardest) << folders[i];
            EXPECT_LT(bands[i].minGivens, bands[i - 1].minGivens) << folders[i];
        }
    }
    EXPECT_EQ(ModeBand::ForFolder("Tutorial"), nullptr);
}

TEST(ModeBand, AcceptsOnlySolvedGradesInsideTheBand) {
    const ModeBand& medium = *ModeBand::ForFolder("Medium");
    Grader::Grade g;
    g.solved = true;
    g.hardest = Technique::Claiming;
    struct Case {
        Technique hardest;
        int givens;
        bool solved;
        bool accepted;
    };
    const Case cases[] = {
        {Technique::Claiming, 32, true, true},  {Technique::Pointing, 30, true, true},
        {Technique::NakedPair, 35, true, true}, {Technique::NakedSingle, 32, true, false},
        {Technique::XWing, 32, true, false},    {Technique::Claiming, 29, true, false},
        {Technique::Claiming, 36, true, false}, {Technique::Claiming, 32, false, false},
    };
    for (const Case& c : cases) {
        g.hardest = c.hardest;
        g.solved = c.solved;
        EXPECT_EQ(medium.Accepts(g, c.givens), c.accepted)
            << Name(c.hardest) << " " << c.givens << " " << c.solved;
    }
}

TEST(ModeBand, DifficultyOrdersByRatingThenWork) {
    Grader::Grade easy, harder, hardest;
    easy.hardest = harder.hardest = Technique::Pointing;
    easy.uses[static_cast<size_t>(Technique::Pointing)] = 1;
    harder.uses[static_cast<size_t>(Technique::Pointing)] = 3;
    hardest.hardest = Technique::NakedPair;
    hardest.uses[static_cast<size_t>(Technique::NakedPair)] = 1;
    EXPECT_LT(ModeBand::Difficulty(easy, 32), ModeBand::Difficulty(harder, 32));
    EXPECT_LT(ModeBand::Difficulty(harder, 32), ModeBand::Difficulty(hardest, 35));
    EXPECT_LT(ModeBand::Difficulty(easy, 33), ModeBand::Difficulty(easy, 32));  // fewer givens
}

}  // namespace
