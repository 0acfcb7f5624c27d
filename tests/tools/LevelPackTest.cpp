#include "session/LevelPack.h"

#include <gtest/gtest.h>

namespace {

const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const std::string kGivens =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// The level-file text written out by hand, cell by cell.
std::string ExpectedJson(const std::string& givens, const std::string& solution) {
    std::string s = "{\"blocks\":[";
    for (size_t i = 0; i < 81; ++i) {
        const bool given = givens[i] != '.' && givens[i] != '0';
        if (i) s += ",";
        s += std::string("{\"num\":") + (given ? givens[i] : '0') +
             ",\"canEdit\":" + (given ? "false" : "true") + ",\"andNum\":" + solution[i] +
             ",\"hintNum\":[false,false,false,false,false,false,false,false,false]}";
    }
    return s + "]}";
}

TEST(LevelPack, ReadsLevelsAndSkipsCommentsAndEmptyLines) {
    std::string zeros = kGivens;
    for (char& c : zeros)
        if (c == '.') c = '0';
    const std::string text = "# Easy: made by the level tool\n\n" + kGivens + " " + kSolution +
                             "\n" + zeros + " " + kSolution + "\r\n" + kSolution + " " + kSolution;
    const auto pack = LevelPack::Parse(text);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Count(), 3);
    EXPECT_EQ(pack->LevelJson(0), ExpectedJson(kGivens, kSolution));
    EXPECT_EQ(pack->LevelJson(1), ExpectedJson(kGivens, kSolution));
    EXPECT_EQ(pack->LevelJson(2), ExpectedJson(kSolution, kSolution));
    EXPECT_EQ(pack->LevelJson(3), std::nullopt);
    EXPECT_EQ(pack->LevelJson(-1), std::nullopt);

    const auto game = pack->Level(0);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->blocks.size(), 81u);
    EXPECT_EQ(game->blocks[0], (DataBlock{5, false, 5, {}}));
    EXPECT_EQ(game->blocks[2], (DataBlock{0, true, 4, {}}));
    EXPECT_EQ(LevelPack::Parse("")->Count(), 0);
}

TEST(LevelPack, RefusesLinesThatAreNotLevels) {
    std::string wrongGiven = kGivens, badDigit = kSolution, notSolved = kSolution;
    wrongGiven[0] = '6';
    badDigit[5] = '0';
    std::swap(notSolved[0], notSolved[1]);
    struct Case {
        std::string line;
        const char* error;
    };
    const Case cases[] = {
        {kGivens + kSolution, "line 2: not 81 givens, a blank and 81 solution digits"},
        {kGivens + " " + kSolution + "1", "line 2: not 81 givens, a blank and 81 solution digits"},
        {kGivens + " " + badDigit, "line 2: solution cell 5 is not 1-9"},
        {wrongGiven + " " + kSolution,
         "line 2: given cell 0 is neither empty nor its solution digit"},
        {kGivens.substr(0, 80) + "x " + kSolution,
         "line 2: given cell 80 is neither empty nor its solution digit"},
        {notSolved + " " + notSolved, "line 2: the solution is not a solved grid"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelPack::Parse("# header\n" + c.line + "\n", &error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
}

TEST(LevelPack, MapsResourceNamesToFolderAndIndex) {
    struct Case {
        const char* name;
        std::optional<std::pair<std::string, int>> ref;
    };
    const Case cases[] = {
        {"Easy/Level_12", std::pair<std::string, int>{"Easy", 12}},
        {"Tutorial/Level_0", std::pair<std::string, int>{"Tutorial", 0}},
        {"Expert/Level_2147483647", std::pair<std::string, int>{"Expert", 2147483647}},
        {"Easy/Level_012", std::nullopt},
        {"Easy/Level_-1", std::nullopt},
        {"Easy/Level_", std::nullopt},
        {"Easy/Level_1x", std::nullopt},
        {"Easy/Level_2147483648", std::nullopt},
        {"Easy/level_1", std::nullopt},
        {"Level_1", std::nullopt},
        {"/Level_1", std::nullopt},
        {"../Level_1", std::nullopt},
        {"Easy/../Level_1", std::nullopt},
        {"Easy/Level_1.json", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto ref = LevelPack::ParseResourceName(c.name);
        ASSERT_EQ(ref.has_value(), c.ref.has_value()) << c.name;
        if (ref) {
            EXPECT_EQ(ref->folder, c.ref->first);
            EXPECT_EQ(ref->index, c.ref->second);
        }
    }
    EXPECT_EQ(LevelPack::PackResourceName("Easy"), "levels/Easy");
}

}  // namespace
