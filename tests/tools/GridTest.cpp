#include "Grid.h"

#include <gtest/gtest.h>

namespace {

const char* kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

TEST(Grid, ReadsTheOneLineFormAndWritesItBack) {
    const std::string line =
        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    const auto g = Grid::FromLine(line);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ToLine(), line);
    EXPECT_EQ(g->Givens(), 30);
    EXPECT_EQ((*g)[0], 5);
    EXPECT_EQ((*g)[2], 0);
    // '0' reads as empty too.
    std::string zeros = line;
    for (char& c : zeros)
        if (c == '.') c = '0';
    EXPECT_EQ(Grid::FromLine(zeros), g);
    EXPECT_EQ(g->ToLine('0'), zeros);
}

TEST(Grid, RefusesOtherLengthsAndCharacters) {
    const std::string good(81, '.');
    for (const std::string& bad : {good.substr(1), good + ".", "x" + good.substr(1),
                                   " " + good.substr(1), "-" + good.substr(1)})
        EXPECT_FALSE(Grid::FromLine(bad)) << bad;
}

TEST(Grid, TellsSolvedGridsFromBrokenOnes) {
    const Grid solved = *Grid::FromLine(kSolved);
    EXPECT_TRUE(solved.IsValidSolution());
    EXPECT_FALSE(solved.HasClash());

    Grid swapped = solved;  // two cells of a row swapped: columns now repeat
    std::swap(swapped[0], swapped[1]);
    EXPECT_TRUE(swapped.IsComplete());
    EXPECT_FALSE(swapped.IsValidSolution());

    Grid partial = solved;
    partial[40] = 0;
    EXPECT_FALSE(partial.IsValidSolution());
    EXPECT_FALSE(partial.HasClash());
    EXPECT_TRUE(solved.Extends(partial));
    EXPECT_FALSE(swapped.Extends(partial));
}

}  // namespace
