#include "board/Explainer.h"

#include <gtest/gtest.h>

#include <string>

#include "ExplanationFixtures.h"
#include "board/BoardNotation.h"
#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;
using explain_test::PreparedBoards;

namespace {

// The board world with the explain control and the parts each cell carries for its marks.
struct ExplainerTest : testing::Test {
    BoardWorld w{false};
    Explainer* explainer = nullptr;

    void SetUp() override {
        Element* mark = w.sm->cellTemplate->AddChild(Explainer::kMarkName);
        mark->Add<Image>();
        for (const char* side : {"T", "B", "L", "R"})
            mark->AddChild(std::string(Explainer::kMarkName) + side)->Add<Image>();
        Element* notes = w.sm->cellTemplate->AddChild(Explainer::kNotesName);
        for (int d = 1; d <= 9; ++d)
            notes->AddChild("explainNote" + std::to_string(d))->Add<Label>();
        w.sm->SetupSudokuObjects();
        explainer = w.rt->scene().root().AddChild("explainer")->Add<Explainer>();
        GameManager::IsGamePause(false);
        GameManager::AutoRemoveNotes(true);
    }
    void Put(const explain_test::Prepared& p, bool withNotes = true) {
        auto cells = BoardNotation::Parse(p.givens, p.entries, p.solution,
                                          withNotes ? p.notes : std::string(80, ','));
        ASSERT_TRUE(cells);
        DataGame g;
        g.blocks = *cells;
        w.Put(g);
    }
    std::vector<DataBlock> Board() {
        std::vector<DataBlock> out;
        for (Block* b : w.sm->blocks) out.push_back(b->DataBlock());
        return out;
    }
    Element* Part(int cell, const std::string& name) { return w.Cell(cell).element()->Find(name); }
};

TEST_F(ExplainerTest, TwoStagesThenTheStepAsOneMoveWithoutAHintOrAnAd) {
    const auto& x = PreparedBoards()[2];  // the X-Wing
    Put(x);
    GameManager::Hints(2);
    const std::vector<DataBlock> before = Board();
    ASSERT_TRUE(explainer->Explain());
    EXPECT_EQ(explainer->stage(), 1);
    EXPECT_EQ(explainer->report().substr(0, 9), "1 x_wing ");
    ASSERT_TRUE(explainer->Explain());
    EXPECT_EQ(explainer->report().substr(0, 38), "2 x_wing 37,42,55,60 -5@10,-5@64,-5@51");
    EXPECT_EQ(Board(), before);  // showing changes nothing
    ASSERT_TRUE(explainer->Explain());
    EXPECT_EQ(explainer->stage(), 0);

    // Exactly the three 5s are gone; every other cell is as it was.
    const std::vector<DataBlock> after = Board();
    for (int c = 0; c < 81; ++c) {
        DataBlock want = before[static_cast<size_t>(c)];
        if (c == 10 || c == 64 || c == 51) want.hintNum[4] = false;
        EXPECT_EQ(after[static_cast<size_t>(c)], want) << c;
    }
    EXPECT_EQ(GameManager::Hints(), 2);
    EXPECT_TRUE(w.ads.calls.empty());
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    w.sm->OnUndoAction();
    EXPECT_EQ(Board(), before);
}

TEST_F(ExplainerTest, APlacementClearsItsDigitFromThePeersNotesAndARemovalShowsInANotelessCell) {
    // A placement: a full house in an almost solved board, with the digit noted in a peer.
    DataGame g = Level(WithOpen({0, 1, 9}));
    g.blocks[9].hintNum = {true, false, false, false, false, true, false, false, false};  // 1, 6
    g.blocks[1].hintNum[2] = true;                                                        // 3
    w.Put(g);
    explainer->Explain();
    explainer->Explain();
    EXPECT_EQ(explainer->shown().step.placements.size(), 1u);
    const logic::Candidate placed = explainer->shown().step.placements[0];
    explainer->Explain();
    EXPECT_EQ(w.Cell(placed.cell).num(), placed.digit);
    for (Block* peer : w.Cell(placed.cell).rowList) EXPECT_FALSE(peer->hintNum()[placed.digit - 1]);
    EXPECT_EQ(w.sm->CurrentSelected(), &w.Cell(placed.cell));

    // A removal in cells without notes: they get the candidates the step was found on, less
    // the removed one, so that the step holds on the board.
    Put(PreparedBoards()[1], false);  // the naked-pair board without its notes: a pointing pair
    explainer->Explain();
    ASSERT_EQ(explainer->shown().Key(), "pointing");
    const Explanation shown = explainer->shown();
    explainer->Explain();
    explainer->Explain();
    for (const logic::Candidate& r : shown.step.eliminations)
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(w.Cell(r.cell).hintNum()[d - 1], d != r.digit && shown.grid.Has(r.cell, d))
                << r.cell << " " << d;
}

TEST_F(ExplainerTest, MarksFollowTheStageAndAnyChangeOfTheBoardDropsThem) {
    DataGame g = Level(WithOpen({0, 1, 2, 40}));
    g.blocks[40].num = 7;  // wrong: the solution is 5
    w.Put(g);
    explainer->Explain();
    EXPECT_EQ(explainer->shown().Key(), "wrong_digit");
    EXPECT_TRUE(Part(40, "explainMarkT")->activeSelf());  // ringed
    EXPECT_FALSE(Part(41, "explainMarkT")->activeSelf());

    w.Select(40);
    w.sm->EraserClick();  // the board moved on: the mark goes
    EXPECT_EQ(explainer->stage(), 0);
    EXPECT_FALSE(Part(40, "explainMarkT")->activeSelf());

    Put(PreparedBoards()[2]);
    explainer->Explain();
    explainer->Explain();  // stage two: the pattern's 5s in the notes' places
    EXPECT_TRUE(Part(37, Explainer::kNotesName)->activeSelf());
    EXPECT_TRUE(Part(37, "explainNote5")->activeSelf());
    EXPECT_FALSE(w.Cell(37).hintParent->activeSelf());
    explainer->Close();
    EXPECT_FALSE(Part(37, Explainer::kNotesName)->activeSelf());

    GameManager::IsGamePause(true);
    EXPECT_FALSE(explainer->Explain());
}

// Stage two's line names what proves the step (why=), and every one of those is on the board:
// a candidate in its note's place, a placed digit tinted; a chain's links are drawn.
TEST_F(ExplainerTest, StageTwoNamesItsReasonsAndShowsEachOnTheBoard) {
    explainer->linkLayer = w.rt->scene().root().AddChild("explainLinks");
    DataGame single = Level(WithOpen({0, 1, 2, 10, 20}));
    w.Put(single);
    for (bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "x_chain" : "a single");
        if (chain) {
            Put(PreparedBoards()[4]);
            for (int c = 0; c < 81; ++c)  // apart, as a board's cells are, for the lines
                w.Cell(c).element()->anchoredPosition = {80.0f * (c % 9), -80.0f * (c / 9)};
        }
        explainer->Explain();
        explainer->Explain();
        const Explanation& e = explainer->shown();
        const auto reasons = e.Reasons();
        ASSERT_FALSE(reasons.empty());
        std::string why;
        for (const logic::Candidate& r : reasons)
            why += (why.empty() ? " why=" : ",") + std::to_string(r.digit) + "@" +
                   std::to_string(r.cell);
        EXPECT_NE(explainer->report().find(why + " | "), std::string::npos) << explainer->report();
        for (const logic::Candidate& r : reasons) {
            if (e.grid.Value(r.cell)) {
                EXPECT_GT(Part(r.cell, Explainer::kMarkName)->Get<Image>()->color.a, 0) << r.cell;
            } else {
                EXPECT_TRUE(Part(r.cell, "explainNote" + std::to_string(r.digit))->activeSelf())
                    << r.cell;
            }
        }
        size_t drawn = 0;
        for (const auto& piece : explainer->linkLayer->children()) drawn += piece->activeSelf();
        if (chain) {
            EXPECT_EQ(e.step.links.size(), reasons.size() - 1);
            EXPECT_GE(drawn, e.step.links.size());
        } else {
            EXPECT_EQ(drawn, 0u);
        }
        explainer->Close();
    }
    for (const auto& piece : explainer->linkLayer->children()) EXPECT_FALSE(piece->activeSelf());
}

}  // namespace
