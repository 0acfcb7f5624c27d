#include "board/SudokuManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

namespace {

struct SudokuManagerTest : testing::Test {
    BoardWorld w;
    void SetUp() override { GameManager::IsGamePause(false); }
    std::vector<int> Indices(const std::vector<Block*>& list) {
        std::vector<int> out;
        for (Block* b : list)
            out.push_back(static_cast<int>(std::find(w.sm->blocks.begin(), w.sm->blocks.end(), b) -
                                           w.sm->blocks.begin()));
        return out;
    }
    std::string Saved() { return w.store.GetString("savedGame"); }
    std::string BoardJson() {
        DataGame g;
        for (Block* b : w.sm->blocks) g.blocks.push_back(b->DataBlock());
        return ToJson(g);
    }
};

TEST_F(SudokuManagerTest, PeersOfCornerCentreAndLastCell) {
    struct Case {
        int cell;
        std::vector<int> row, col, box;
    };
    const Case cases[] = {
        {0,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {9, 18, 27, 36, 45, 54, 63, 72},
         {1, 2, 9, 10, 11, 18, 19, 20}},
        {40,
         {36, 37, 38, 39, 41, 42, 43, 44},
         {4, 13, 22, 31, 49, 58, 67, 76},
         {30, 31, 32, 39, 41, 48, 49, 50}},
        {80,
         {72, 73, 74, 75, 76, 77, 78, 79},
         {8, 17, 26, 35, 44, 53, 62, 71},
         {60, 61, 62, 69, 70, 71, 78, 79}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Block& b = w.Cell(c.cell);
        EXPECT_EQ(Indices(b.rowList), c.row);
        EXPECT_EQ(Indices(b.colList), c.col);
        EXPECT_EQ(Indices(b.boxList), c.box);
    }
}

TEST_F(SudokuManagerTest, CellsAreNamedAndLaidIntoTheirBoxesAndARebuildReplacesThem) {
    EXPECT_EQ(w.Cell(0).element()->name, "00");
    EXPECT_EQ(w.Cell(80).element()->name, "80");
    EXPECT_EQ(w.Cell(29).element()->parent(), w.sm->boxPrents[3]);
    EXPECT_EQ(w.Cell(33).element()->parent(), w.sm->boxPrents[5]);
    for (Element* box : w.sm->boxPrents) EXPECT_EQ(box->ChildCount(), 9u);
    EXPECT_EQ(w.sm->boxPrents[3]->Child(0)->name, "27");  // a box holds its cells in board order

    w.sm->SetupSudokuObjects();
    EXPECT_EQ(w.sm->blocks.size(), 81u);
    for (Element* box : w.sm->boxPrents) EXPECT_EQ(box->ChildCount(), 9u);
    EXPECT_EQ(w.Cell(29).element()->parent(), w.sm->boxPrents[3]);
}

TEST_F(SudokuManagerTest, SelectionByClickAndWithout) {
    EXPECT_EQ(w.sm->CurrentSelected(), nullptr);
    EXPECT_EQ(w.sm->CurrentSelectedIndex(), 0);
    w.Cell(12).btn->onClick.Invoke();  // the click handler attached when the board was built
    w.Cell(12).btn->onClick.Invoke();
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(12));
    EXPECT_EQ(w.sm->CurrentSelectedIndex(), 12);
    EXPECT_EQ(std::count_if(w.sm->blocks.begin(), w.sm->blocks.end(),
                            [](Block* b) { return b->selected; }),
              1);
    w.Select(0);  // given cells can be selected too
    EXPECT_EQ(w.sm->CurrentSelectedIndex(), 0);
    w.sm->DeSelectAll();
    EXPECT_EQ(w.sm->CurrentSelected(), nullptr);
}

TEST(SudokuManagerUnbuilt, RedrawBeforeTheBoardExistsDoesNothing) {
    BoardWorld w(false);
    w.sm->textnum5->text = "untouched";
    w.sm->UpdateAllBlockUI();
    w.sm->UpdateUI();  // no board: no completion check either
    EXPECT_EQ(w.sm->textnum5->text, "untouched");
    EXPECT_EQ(w.sm->CurrentSelected(), nullptr);
    EXPECT_EQ(w.rt->scheduler().Count(), 0u);
}

// Cell 10 (row 1, column 1, solution 7) is open, and so are the peers that carry notes.
TEST_F(SudokuManagerTest, DigitRemovesThePeersNoteAndOneUndoBringsEverythingBack) {
    GameManager::AutoRemoveNotes(true);
    w.Put(Level(WithOpen({10, 12, 20, 37, 50})));  // 12 row, 37 column, 20 box only, 50 elsewhere
    for (int i : {12, 20, 37, 50}) w.Note(i, 7);
    w.Note(20, 2);
    w.Note(10, 4);
    w.Select(10);
    w.sm->SetNumber(7);

    EXPECT_EQ(w.Cell(10).num(), 7);
    EXPECT_EQ(w.Cell(10).hintNum(), (std::array<bool, 9>{}));
    for (int i : {12, 20, 37}) EXPECT_FALSE(w.Cell(i).hintNum()[7 - 1]) << i;
    EXPECT_TRUE(w.Cell(20).hintNum()[2 - 1]);
    EXPECT_TRUE(w.Cell(50).hintNum()[7 - 1]);  // not a peer
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    EXPECT_EQ(Saved(), BoardJson());

    w.Select(50);
    w.Events();
    w.sm->OnUndoAction();
    EXPECT_EQ(w.Cell(10).num(), 0);
    EXPECT_TRUE(w.Cell(10).hintNum()[4 - 1]);
    for (int i : {12, 20, 37}) EXPECT_TRUE(w.Cell(i).hintNum()[7 - 1]) << i;
    EXPECT_TRUE(w.Cell(20).hintNum()[2 - 1]);
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(10));  // the cell the move was made on
    EXPECT_EQ(w.sm->session().UndoCount(), 0u);
    EXPECT_EQ(Saved(), BoardJson());
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Used_Back"}));
}

// The two top rows open, a wrong 7 in cell 1 and a stale note in cell 0: every empty cell's
// notes are then the digits that no cell of its row, column or box shows, and one undo takes
// them all back.
TEST_F(SudokuManagerTest, AutoNotesFillEveryEmptyCellWithItsCandidatesAsOneMove) {
    std::vector<int> open;
    for (int i = 0; i < 18; ++i) open.push_back(i);
    w.Put(Level(WithOpen(open)));
    w.Write(1, 7);
    w.Note(0, 9);
    const game::Board before = w.sm->board();
    w.Select(40);
    w.Events();
    w.sm->AutoNotes();

    for (int i : open) {
        SCOPED_TRACE(i);
        if (w.Cell(i).num() != 0) {
            EXPECT_EQ(w.Cell(i).hintNum(), (std::array<bool, 9>{}));
            continue;
        }
        std::array<bool, 9> shown{};
        for (int j = 0; j < 81; ++j)
            if (j != i &&
                (j / 9 == i / 9 || j % 9 == i % 9 ||
                 (j / 27 == i / 27 && j % 9 / 3 == i % 9 / 3)) &&
                w.Cell(j).num() != 0)
                shown[static_cast<size_t>(w.Cell(j).num() - 1)] = true;
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(w.Cell(i).hintNum()[static_cast<size_t>(d - 1)],
                      !shown[static_cast<size_t>(d - 1)])
                << d;
    }
    EXPECT_EQ(w.Cell(0).hintNum(), (std::array<bool, 9>{false, false, false, false, true, true}));
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    EXPECT_EQ(Saved(), BoardJson());

    w.sm->AutoNotes();  // nothing left to fill: no second move
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);

    w.sm->OnUndoAction();
    EXPECT_EQ(w.sm->board(), before);
    EXPECT_EQ(w.sm->session().UndoCount(), 0u);
    EXPECT_TRUE(w.Cell(0).hintNum()[9 - 1]);
    EXPECT_EQ(Saved(), BoardJson());
    w.sm->OnRedoAction();
    EXPECT_EQ(w.sm->board(), before.AutoNotes());
}

TEST_F(SudokuManagerTest, WithoutAutoRemoveThePeersKeepTheirNotes) {
    GameManager::AutoRemoveNotes(false);
    w.Put(Level(WithOpen({10, 12})));
    w.Note(12, 7);
    w.Select(10);
    w.sm->SetNumber(7);
    EXPECT_TRUE(w.Cell(12).hintNum()[7 - 1]);
}

TEST_F(SudokuManagerTest, SameDigitTwiceRecordsNothingButStillSaves) {
    w.Put(Level(WithOpen({10})));
    w.Select(10);
    w.sm->SetNumber(5);
    w.store.DeleteKey("savedGame");
    w.sm->SetNumber(5);
    EXPECT_EQ(w.Cell(10).num(), 5);
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    EXPECT_EQ(Saved(), BoardJson());
}

TEST_F(SudokuManagerTest, NotesModeTogglesTheNoteAndClearsTheDigit) {
    w.Put(Level(WithOpen({10, 11})));
    w.Select(10);
    w.sm->SetNumber(7);
    w.sm->PencilClick();
    EXPECT_TRUE(w.sm->PencilOn);
    EXPECT_EQ(w.sm->pencilImage->color, w.sm->activeColor);
    w.sm->SetNumber(3);
    EXPECT_EQ(w.Cell(10).num(), 0);
    EXPECT_TRUE(w.Cell(10).hintNum()[3 - 1]);
    w.sm->SetNumber(3);
    EXPECT_FALSE(w.Cell(10).hintNum()[3 - 1]);
    EXPECT_EQ(w.Cell(10).num(), 0);
    w.sm->OnUndoAction();
    w.sm->OnUndoAction();
    EXPECT_EQ(w.Cell(10).num(), 7);
    EXPECT_FALSE(w.Cell(10).hintNum()[3 - 1]);
    w.sm->PencilClick();
    EXPECT_EQ(w.sm->pencilImage->color, w.sm->deactiveColor);
}

TEST_F(SudokuManagerTest, MovesWithoutSelectionOrOnAGivenCellDoNothing) {
    w.Put(Level(WithOpen({10})));
    for (int selected : {-1, 0}) {
        SCOPED_TRACE(selected);
        w.sm->DeSelectAll();
        if (selected >= 0) w.Select(selected);
        w.store.DeleteKey("savedGame");
        w.Events();
        const std::string before = w.Digits();
        w.sm->SetNumber(4);
        w.sm->EraserClick();
        GameManager::Hints(3);
        w.sm->GetHint();
        EXPECT_EQ(w.Digits(), before);
        EXPECT_FALSE(w.store.HasKey("savedGame"));
        EXPECT_EQ(w.sm->session().UndoCount(), 0u);
        EXPECT_TRUE(w.Events().empty());
        EXPECT_EQ(GameManager::Hints(), 3);
    }
}

TEST_F(SudokuManagerTest, ErasingAnEmptyCellStillRecordsSavesAndReports) {
    w.Put(Level(WithOpen({10})));
    w.Select(10);
    w.Events();
    w.sm->EraserClick();
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Used_Clear"}));
    w.sm->DeSelectAll();
    w.store.DeleteKey("savedGame");
    w.sm->OnUndoAction();
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(10));
    EXPECT_TRUE(w.store.HasKey("savedGame"));
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Used_Back"}));

    w.sm->OnUndoAction();  // empty journal: nothing at all
    EXPECT_TRUE(w.Events().empty());
}

TEST_F(SudokuManagerTest, HintAtZeroAsksForAVideoAndAtTwoFillsTheCell) {
    GameManager::AutoRemoveNotes(true);
    w.Put(Level(WithOpen({10, 12})));
    w.Note(12, 7);

    GameManager::Hints(0);
    w.sm->UpdateUI();
    EXPECT_FALSE(w.sm->hintCountObj->activeSelf());
    EXPECT_TRUE(w.sm->hintAdIconObj->activeSelf());
    EXPECT_EQ(w.sm->hintCount->text, "0");
    w.sm->GetHint();  // no cell selected: still a video request
    EXPECT_EQ(w.sm->RewardCount, 1);
    EXPECT_EQ(w.ads.calls.back(), "ShowRewardedVideo DefaultRewardedVideo");
    EXPECT_EQ(GameManager::Hints(), 0);
    EXPECT_EQ(w.sm->session().UndoCount(), 0u);

    GameManager::Hints(2);
    w.Select(10);
    w.Events();
    w.sm->GetHint();
    EXPECT_EQ(w.Cell(10).num(), 7);
    EXPECT_FALSE(w.Cell(12).hintNum()[7 - 1]);
    EXPECT_EQ(GameManager::Hints(), 1);
    EXPECT_EQ(w.sm->hintCount->text, "1");
    EXPECT_TRUE(w.sm->hintCountObj->activeSelf());
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Used_Hint"}));
    EXPECT_EQ(Saved(), BoardJson());

    w.sm->GetHint();  // the cell holds its solution: nothing is spent
    EXPECT_EQ(GameManager::Hints(), 1);

    w.sm->OnUndoAction();
    EXPECT_EQ(w.Cell(10).num(), 0);
    EXPECT_TRUE(w.Cell(12).hintNum()[7 - 1]);
    EXPECT_EQ(GameManager::Hints(), 1);  // an undone hint is not given back

    w.Select(12);
    w.sm->SetNumber(9);  // wrong digit (the solution is 1); a hint corrects it
    w.sm->GetHint();
    EXPECT_EQ(w.Cell(12).num(), 1);
    EXPECT_EQ(GameManager::Hints(), 0);
}

TEST_F(SudokuManagerTest, RedoMakesTheUndoneMovesAgainInOrderAndUndoTakesThemBackAgain) {
    GameManager::AutoRemoveNotes(true);
    w.Put(Level(WithOpen({10, 12, 20, 37})));
    for (int i : {12, 20, 37}) w.Note(i, 7);
    const std::string start = BoardJson();
    w.Select(10);
    w.sm->SetNumber(7);  // clears note 7 in three peers
    const std::string afterDigit = BoardJson();
    w.Select(12);
    w.sm->PencilClick();
    w.sm->SetNumber(3);
    w.sm->PencilClick();
    const std::string afterNote = BoardJson();

    w.sm->OnUndoAction();
    w.sm->OnUndoAction();
    ASSERT_EQ(BoardJson(), start);
    EXPECT_EQ(w.sm->session().RedoCount(), 2u);

    w.Select(37);
    w.Events();
    w.store.DeleteKey("savedGame");
    w.sm->OnRedoAction();
    EXPECT_EQ(BoardJson(), afterDigit);  // the digit and the three cleared notes, as one move
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(10));
    EXPECT_EQ(Saved(), BoardJson());
    EXPECT_TRUE(w.Events().empty());
    w.sm->OnRedoAction();
    EXPECT_EQ(BoardJson(), afterNote);
    EXPECT_EQ(w.sm->session().UndoCount(), 2u);
    w.sm->OnRedoAction();  // nothing left to redo: nothing at all
    EXPECT_EQ(BoardJson(), afterNote);
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(12));

    w.sm->OnUndoAction();
    w.sm->OnUndoAction();
    EXPECT_EQ(BoardJson(), start);
}

TEST_F(SudokuManagerTest, ANewMoveOrALoadAfterUndoClearsTheRedoSteps) {
    struct Case {
        const char* what;
        void (*after)(BoardWorld&);
    };
    const Case cases[] = {
        {"a digit", [](BoardWorld& w) { w.sm->SetNumber(5); }},
        {"the eraser", [](BoardWorld& w) { w.sm->EraserClick(); }},
        {"a hint",
         [](BoardWorld& w) {
             GameManager::Hints(1);
             w.sm->GetHint();
         }},
        {"a load",
         [](BoardWorld& w) {
             w.sm->LoadGame(Level(WithOpen({10, 11})), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.sm->LoadGame(Level(WithOpen({10, 11})), 0);
        GameManager::IsGamePause(false);
        w.Select(10);
        w.sm->SetNumber(2);
        w.sm->OnUndoAction();
        ASSERT_EQ(w.sm->session().RedoCount(), 1u);
        w.Select(11);
        c.after(w);
        EXPECT_EQ(w.sm->session().RedoCount(), 0u);
        w.sm->OnRedoAction();
        EXPECT_EQ(w.Cell(10).num(), 0);
    }
}

TEST_F(SudokuManagerTest, RedoingTheMoveThatFilledTheBoardFinishesIt) {
    w.Put(Level(WithOpen({10})));
    w.Select(10);
    w.sm->SetNumber(w.Cell(10).andNum());
    ASSERT_TRUE(GameManager::IsGamePause());
    GameManager::IsGamePause(false);
    w.sm->OnUndoAction();
    EXPECT_FALSE(w.sm->IsGameCompleted());
    w.sm->OnRedoAction();
    EXPECT_TRUE(w.sm->IsGameCompleted());
    EXPECT_TRUE(GameManager::IsGamePause());  // the result sequence has begun
}

TEST_F(SudokuManagerTest, RewardMilestonesAtTenTwentyThirtyThenTheCountStartsAgain) {
    GameManager::Hints(0);
    w.reports.Take();
    for (int i = 0; i < 31; ++i) w.sm->GetHint();
    EXPECT_EQ(w.sm->RewardCount, 1);
    auto count = [&](const std::string& service, const std::string& name) {
        int n = 0;
        for (const auto& r : w.reports.reports) n += r.service == service && r.name == name;
        return n;
    };
    EXPECT_EQ(count("product-analytics", "rewarded video"), 31);
    for (const char* m : {"rewarded video_10", "rewarded video_20", "rewarded video_30"}) {
        EXPECT_EQ(count("product-analytics", m), 1) << m;
        EXPECT_EQ(count("app-events", m), 1) << m;
    }
}

TEST_F(SudokuManagerTest, PadCountsWhatPlayerCellsStillNeed) {
    // The solution holds 5 at cells 0, 16, 22, 29, 40, 51, 58, 70, 75; 2 at 8, 12, ...
    std::vector<int> fives;
    for (int i = 0; i < 81; ++i)
        if (kSolution[i] == '5') fives.push_back(i);
    std::vector<int> open(fives.begin() + 3, fives.end());  // three 5s stay given
    open.push_back(8);                                      // solution 2
    w.Put(Level(WithOpen(open)));
    EXPECT_EQ(w.sm->textnum5->text, "6");
    EXPECT_EQ(w.sm->textnum2->text, "1");
    EXPECT_EQ(w.sm->textnum1->text, "");
    EXPECT_FALSE(w.sm->lowbtn1->interactable);
    EXPECT_EQ(w.sm->lovbtntxt1->color, w.theme.deactiveButton);
    EXPECT_EQ(w.sm->lowbtn1->element()->Get<Image>()->color, w.theme.Bacground);

    w.Select(open[0]);
    w.sm->SetNumber(5);
    EXPECT_EQ(w.sm->textnum5->text, "5");
    w.Select(8);
    w.sm->SetNumber(5);  // a wrong 5 lowers no count
    EXPECT_EQ(w.sm->textnum5->text, "5");
    EXPECT_EQ(w.sm->textnum2->text, "1");
    w.sm->SetNumber(2);  // the last 2 placed
    EXPECT_EQ(w.sm->textnum2->text, "");
    EXPECT_FALSE(w.sm->lowbtn2->interactable);
    EXPECT_EQ(w.sm->lovbtntxt2->color, w.theme.deactiveButton);
    w.sm->EraserClick();
    EXPECT_EQ(w.sm->textnum2->text, "1");
    EXPECT_TRUE(w.sm->lowbtn2->interactable);
    EXPECT_EQ(w.sm->lovbtntxt2->color, w.theme.Textcol);
}

// While the board is covered the pad gives nothing away and greys nothing: a complete digit and
// a paused pad must not look alike.
TEST_F(SudokuManagerTest, APausedPadShowsItsNineButtonsAlikeWithoutCounts) {
    w.Put(Level(WithOpen({8})));  // only a 2 left to place: every other digit complete
    GameManager::IsGamePause(true);
    w.sm->CountNum();
    const SudokuManager& s = *w.sm;
    const Button* const buttons[] = {s.lowbtn1, s.lowbtn2, s.lowbtn3, s.lowbtn4, s.lowbtn5,
                                     s.lowbtn6, s.lowbtn7, s.lowbtn8, s.lowbtn9};
    const Label* const digits[] = {s.lovbtntxt1, s.lovbtntxt2, s.lovbtntxt3,
                                   s.lovbtntxt4, s.lovbtntxt5, s.lovbtntxt6,
                                   s.lovbtntxt7, s.lovbtntxt8, s.lovbtntxt9};
    const Label* const counts[] = {s.textnum1, s.textnum2, s.textnum3, s.textnum4, s.textnum5,
                                   s.textnum6, s.textnum7, s.textnum8, s.textnum9};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(buttons[i]->interactable);
        EXPECT_EQ(digits[i]->color, w.theme.Textcol);
        EXPECT_EQ(counts[i]->text, "");
    }
    GameManager::IsGamePause(false);
    w.sm->CountNum();
    EXPECT_FALSE(w.sm->lowbtn1->interactable);
    EXPECT_EQ(w.sm->lovbtntxt1->color, w.theme.deactiveButton);
    EXPECT_EQ(w.sm->textnum2->text, "1");
}

TEST_F(SudokuManagerTest, TwoCellsHoldingEachOthersDigitsLeaveBothCountsAtOne) {
    w.Put(Level(WithOpen({0, 1})));  // solutions 5 and 3
    w.Write(0, 3);
    w.Write(1, 5);
    w.sm->UpdateAllBlockUI();
    EXPECT_EQ(w.sm->textnum3->text, "1");
    EXPECT_EQ(w.sm->textnum5->text, "1");
    EXPECT_TRUE(w.sm->lowbtn3->interactable);
}

TEST_F(SudokuManagerTest, HintBadgeFollowsTheCaptionLengthInCharacters) {
    struct Case {
        const char* caption;
        Vec2 at;
    };
    const Case cases[] = {
        {"Hint", {-24, 4.3f}},    {"Hints", {-24, 4.3f}}, {"Hints!", {1, 4.3f}},
        {"Подсказка", {1, 4.3f}}, {"Совет", {-24, 4.3f}},  // five letters, ten bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        w.sm->hintlabel->text = c.caption;
        w.sm->UpdateUI();
        EXPECT_EQ(w.sm->HintTransform->anchoredPosition, c.at);
    }
}

TEST_F(SudokuManagerTest, CompletionNeedsEveryCellFilledWithoutClashesNotTheStoredSolution) {
    // Swapping every 1 and 2 of the solution gives another valid board.
    std::string swapped = kSolution;
    for (char& ch : swapped) ch = ch == '1' ? '2' : ch == '2' ? '1' : ch;
    DataGame g = Level(std::string(81, '0'));
    for (int i = 0; i < 81; ++i) g.blocks[i].num = swapped[i] - '0';
    w.Put(g);
    EXPECT_TRUE(w.sm->IsGameCompleted());

    w.Write(1, w.Cell(10).num());  // a clash inside box 0
    EXPECT_FALSE(w.sm->IsGameCompleted());
    w.Write(1, 0);
    EXPECT_FALSE(w.sm->IsGameCompleted());
    w.Select(1);
    w.sm->SetNumber(swapped[1] - '0');
    EXPECT_TRUE(w.sm->IsGameCompleted());
    EXPECT_TRUE(GameManager::IsGamePause());  // the result sequence has begun
}

TEST_F(SudokuManagerTest, RefreshingTheControlPanelOnAFinishedBoardStartsTheResultEachTime) {
    w.Put(Level(kSolution));
    const size_t before = w.rt->scheduler().Count();
    w.sm->UpdateUI();
    w.sm->UpdateUI();
    EXPECT_EQ(w.rt->scheduler().Count(), before + 2);
}

TEST_F(SudokuManagerTest, DigitsOutsideTheirRangeIndexNothing) {
    DataGame g = Level(WithOpen({10, 11, 12}));
    g.blocks[10].andNum = 0;
    g.blocks[11].andNum = 12;
    g.blocks[12].num = 15;
    g.blocks[12].andNum = -3;
    w.Put(g);
    EXPECT_EQ(w.Cell(12).lbl->text, "15");
    EXPECT_EQ(w.sm->textnum3->text, "");  // cell 12 needs -3, which no button counts
    w.Select(10);
    w.sm->SetNumber(0);
    w.sm->SetNumber(10);
    w.sm->SetNumber(-1);
    EXPECT_EQ(w.Cell(10).num(), 0);
    EXPECT_EQ(w.sm->session().UndoCount(), 0u);
    GameManager::Hints(2);
    w.sm->GetHint();  // no solution digit to give
    EXPECT_EQ(w.Cell(10).num(), 0);
    EXPECT_EQ(GameManager::Hints(), 2);
    w.Select(12);
    w.sm->SetNumber(4);
    w.sm->OnUndoAction();
    EXPECT_EQ(w.Cell(12).num(), 15);
}

}  // namespace

namespace {

// A hint's digit turned into a note and written again by an explained step is the step's digit,
// not the hint's: it is drawn without the hint's mark.
TEST_F(SudokuManagerTest, AHintTurnedIntoANoteAndPlacedByAStepLosesTheHintsMark) {
    w.Put(Level(WithOpen({10, 11})));
    w.Select(10);
    GameManager::Hints(1);
    w.sm->GetHint();
    ASSERT_TRUE(w.Cell(10).hintMark->element()->activeSelf());
    w.sm->PencilClick();
    w.sm->SetNumber(7);
    w.sm->PencilClick();
    logic::Step step;
    step.placements.push_back({10, 7});
    w.sm->ApplyStep(step, *logic::CandidateGrid::FromLine(WithOpen({10, 11})));
    ASSERT_EQ(w.Cell(10).lbl->text, "7");
    EXPECT_FALSE(w.Cell(10).hintMark->element()->activeSelf());
}

}  // namespace
