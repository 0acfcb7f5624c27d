#include "board/Block.h"

#include <gtest/gtest.h>

#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

namespace {

bool SameRow(int a, int b) {
    return a / 9 == b / 9;
}
bool SameCol(int a, int b) {
    return a % 9 == b % 9;
}
bool SameBox(int a, int b) {
    return (a / 27) * 3 + (a % 9) / 3 == (b / 27) * 3 + (b % 9) / 3;
}
bool Peers(int a, int b) {
    return a != b && (SameRow(a, b) || SameCol(a, b) || SameBox(a, b));
}

struct BlockTest : testing::Test {
    BoardWorld w;
    void SetUp() override { GameManager::IsGamePause(false); }
    void Settings(bool duplicate, bool identical) {
        GameManager::HighlightDuplicate(duplicate);
        GameManager::HighlightIdenticalNumbers(identical);
    }
    // Puts a player's digit into an open cell.
    void Enter(int index, int digit) { w.Write(index, digit); }
};

TEST_F(BlockTest, RecordIsACopyAndWritingItKeepsTheSelection) {
    w.Put(Level(WithOpen({1})));
    Block& cell = w.Cell(1);
    w.Note(1, 4);
    const DataBlock taken = cell.DataBlock();
    w.Edit(1, [](game::Cell& c) { c.notes = {false, false, false, false, true}; });
    EXPECT_TRUE(taken.hintNum[3]);
    EXPECT_FALSE(taken.hintNum[4]);
    EXPECT_EQ(taken.andNum, 3);
    EXPECT_TRUE(taken.canEdit);

    w.Select(1);
    DataBlock given{7, false, 7, {}};
    cell.DataBlock(given);
    EXPECT_TRUE(cell.selected);
    EXPECT_EQ(cell.num(), 7);
    EXPECT_FALSE(cell.canEdit());
    EXPECT_EQ(cell.andNum(), 7);
}

// Row 0 of the solution is 5 3 4 6 7 8 9 1 2; cell 73 (row 8, column 1) holds 4.
struct CheckCase {
    const char* name;
    std::vector<int> open;
    std::vector<std::pair<int, int>> entries;
    int cell;
    bool wrong, rightInput, differsFromSolution;
};

TEST_F(BlockTest, ChecksLookOnlyAtPeersAndTheSolutionOnlyForWrongTrue) {
    const CheckCase cases[] = {
        {"empty", {1}, {}, 1, false, false, false},
        {"given digit", {1}, {}, 0, false, true, false},
        {"correct entry", {1}, {{1, 3}}, 1, false, true, false},
        {"clash with a given in the row", {1}, {{1, 5}}, 1, true, false, true},
        {"wrong digit without a clash", {1, 2, 73}, {{1, 4}}, 1, false, true, true},
        {"right digit clashing with a wrong peer", {1, 2}, {{1, 3}, {2, 3}}, 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.Put(Level(WithOpen(c.open)));
        for (auto [i, d] : c.entries) Enter(i, d);
        const Block& b = w.Cell(c.cell);
        EXPECT_EQ(b.IsWoungInput(), c.wrong);
        EXPECT_EQ(b.IsRigthInput(), c.rightInput);
        EXPECT_EQ(b.IsWoungInputTrue(), c.differsFromSolution);
    }
    w.Put(Level(WithOpen({1})));
    EXPECT_TRUE(w.Cell(1).IsWoungInput(5));   // the given 5 of cell 0 is a peer
    EXPECT_FALSE(w.Cell(1).IsWoungInput(3));  // no peer holds 3
}

struct DigitColourCase {
    const char* name;
    std::vector<int> open;
    std::vector<std::pair<int, int>> entries;
    int cell;
    // Expected colour for (duplicate, identical) = (on,on), (off,on), (on,off), (off,off); true
    // for the wrong-digit colour.
    std::array<bool, 4> wrong;
};

TEST_F(BlockTest, DigitColourFollowsBothHighlightSettings) {
    const DigitColourCase cases[] = {
        {"clashing wrong entry", {1}, {{1, 5}}, 1, {true, true, true, false}},
        {"correct entry looks like a given", {1}, {{1, 3}}, 1, {false, false, false, false}},
        {"wrong digit without a clash follows identical only",
         {1, 2, 73},
         {{1, 4}},
         1,
         {true, true, false, false}},
        {"clashing digit equal to the solution follows duplicate only",
         {1, 2},
         {{1, 3}, {2, 3}},
         1,
         {true, false, true, false}},
        {"a given digit that another entry clashes with stays plain",
         {1},
         {{1, 5}},
         0,
         {false, false, false, false}},
    };
    const std::array<std::pair<bool, bool>, 4> settings = {
        {{true, true}, {false, true}, {true, false}, {false, false}}};
    for (const auto& c : cases)
        for (size_t s = 0; s < settings.size(); ++s) {
            SCOPED_TRACE(std::string(c.name) + " setting " + std::to_string(s));
            Settings(settings[s].first, settings[s].second);
            w.Put(Level(WithOpen(c.open)));
            for (auto [i, d] : c.entries) Enter(i, d);
            w.sm->UpdateAllBlockUI();
            const Block& b = w.Cell(c.cell);
            EXPECT_EQ(b.lbl->text, std::to_string(b.num()));
            EXPECT_EQ(b.lbl->color, c.wrong[s] ? w.theme.wroungNumColor : w.theme.defultNumColor);
            EXPECT_FALSE(b.hintParent->activeSelf());
        }
}

TEST_F(BlockTest, SelectedEmptyCellLightsItsTwentyPeers) {
    for (bool identical : {true, false}) {
        Settings(true, identical);
        w.Put(Level(WithOpen({1})));
        w.Select(1);
        int lit = 0;
        for (int i = 0; i < 81; ++i) {
            SCOPED_TRACE(i);
            const Color expected = i == 1        ? w.theme.boxSelectedColor
                                   : Peers(1, i) ? w.theme.boxHighlight
                                                 : w.theme.boxNormalColor;
            EXPECT_EQ(w.Cell(i).bg->color, expected);
            lit += Peers(1, i);
        }
        EXPECT_EQ(lit, 20);
    }
}

TEST_F(BlockTest, SelectedDigitMarksIdenticalDigitsOnlyWhenTheSettingIsOn) {
    for (bool identical : {true, false}) {
        SCOPED_TRACE(identical);
        Settings(true, identical);
        w.Put(Level(WithOpen({1})));
        Enter(1, 5);  // a peer of cell 0 holding the same 5
        w.Select(0);
        for (int i = 0; i < 81; ++i) {
            SCOPED_TRACE(i);
            const bool holds5 = w.Cell(i).num() == 5;
            Color expected = w.theme.boxNormalColor;
            if (i == 0)
                expected = w.theme.boxSelectedColor;
            else if (Peers(0, i) && !holds5)
                expected = w.theme.boxHighlight;
            else if (holds5 && identical)
                expected = w.theme.boxSelectedColor;
            EXPECT_EQ(w.Cell(i).bg->color, expected);
        }
    }
}

// The colours leave givens and right entries alike: the weight tells them apart, a hint's
// digit carries its mark, and the selected cell its ring, also where the identical-digit
// highlight gives other cells the selected background.
TEST_F(BlockTest, KindsOfDigitAndTheSelectionLookDifferent) {
    Settings(true, true);
    w.Put(Level(WithOpen({1, 2, 3})));
    Enter(1, w.Cell(1).andNum());                                       // a right entry
    w.Edit(2, [](game::Cell& c) { c.digit = c.hinted = c.solution; });  // as a hint writes it
    w.Select(0);
    w.sm->UpdateAllBlockUI();
    const struct {
        int cell;
        bool bold, mark, ring;
    } cases[] = {{0, true, false, true},
                 {1, false, false, false},
                 {2, false, true, false},
                 {4, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Block& b = w.Cell(c.cell);
        EXPECT_EQ(b.lbl->bold, c.bold);
        EXPECT_EQ(b.lbl->color, w.theme.defultNumColor);
        EXPECT_EQ(b.hintMark->element()->activeSelf(), c.mark);
        EXPECT_EQ(b.ring->activeSelf(), c.ring);
    }
    EXPECT_EQ(w.Cell(0).ring->children()[0]->Get<Image>()->color, w.theme.advancedNumCol);
    // another digit in the hinted cell drops the mark
    w.Select(2);
    w.sm->SetNumber(w.Cell(2).andNum() == 9 ? 1 : 9);
    EXPECT_FALSE(w.Cell(2).hintMark->element()->activeSelf());
}

TEST_F(BlockTest, NotesShowOnlyWhenSetAndRuledOutNotesTakeTheWrongColour) {
    for (bool duplicate : {true, false}) {
        SCOPED_TRACE(duplicate);
        Settings(duplicate, true);
        w.Put(Level(WithOpen({1})));
        Block& cell = w.Cell(1);
        w.Note(1, 4);  // 4 is held by cell 2, a peer
        w.Note(1, 3);  // 3 is held by no peer
        w.sm->UpdateAllBlockUI();
        EXPECT_TRUE(cell.hintParent->activeSelf());
        EXPECT_EQ(cell.lbl->text, "");
        for (int d = 1; d <= 9; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(cell.hintLbl[d - 1]->element()->activeSelf(), d == 3 || d == 4);
            const bool wrong = d == 4 && duplicate;
            EXPECT_EQ(cell.hintLbl[d - 1]->color,
                      wrong ? w.theme.wroungNumColor : w.theme.hintNumColor);
        }
    }
}

TEST_F(BlockTest, PauseLaysTheCoverOverTheLastDrawing) {
    w.Put(Level(WithOpen({1})));
    Enter(1, 3);
    w.sm->UpdateAllBlockUI();
    GameManager::IsGamePause(true);
    Enter(1, 0);
    w.sm->UpdateAllBlockUI();
    for (int i = 0; i < 81; ++i) {
        EXPECT_TRUE(w.Cell(i).upperBg->element()->activeSelf());
        EXPECT_EQ(w.Cell(i).upperBg->color, w.theme.boxNormalColor);
    }
    EXPECT_EQ(w.Cell(1).lbl->text, "3");  // what lies under the cover is not redrawn
    GameManager::IsGamePause(false);
    w.sm->UpdateAllBlockUI();
    EXPECT_FALSE(w.Cell(1).upperBg->element()->activeSelf());
    EXPECT_EQ(w.Cell(1).lbl->text, "");
}

// A mistake is counted when it is made, not when it is drawn: redraws of a clashing digit, and
// selecting it again, report nothing more.
TEST_F(BlockTest, AClashingEntryIsReportedOnceHoweverOftenItIsDrawn) {
    w.Put(Level(WithOpen({1, 2})));
    w.Select(1);
    w.Events();
    w.sm->SetNumber(5);        // clashes with the given 5 of cell 0
    w.sm->UpdateAllBlockUI();  // as two scheme switches redraw the board
    w.sm->UpdateAllBlockUI();
    w.sm->PencilClick();  // and two notes toggles
    w.sm->PencilClick();
    w.Select(0);
    w.Select(1);
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Game_mistake"}));
    w.sm->SetNumber(3);  // the right digit
    w.Select(2);
    w.sm->SetNumber(4);  // right, and clashing with nothing
    EXPECT_TRUE(w.Events().empty());
}

}  // namespace
