// The question before a started game is thrown away: when it is asked, and what each answer
// does.
#include "menus/ConfirmSheet.h"

#include <gtest/gtest.h>

#include "support/BoardWorld.h"

using namespace board_test;

namespace {

// A BoardWorld with the sheet put together by hand: every child and label the tests read is wired
// to its field here. actions counts how often the guarded action ran.
struct SheetWorld : BoardWorld {
    ConfirmSheet* sheet = nullptr;
    int actions = 0;

    SheetWorld() {
        Element* host = rt->scene().root().AddChild("confirmSheet");
        sheet = host->Add<ConfirmSheet>();
        sheet->confirmPanel = host->AddChild("confirmPanel");
        sheet->question = sheet->confirmPanel->AddChild("confirmQuestion")->Add<Label>();
        Element* yes = sheet->confirmPanel->AddChild("confirmYes");
        sheet->confirmYes = yes->Add<Button>();
        sheet->yesLabel = yes->AddChild("confirmYesText")->Add<Label>();
        sheet->confirmNo = sheet->confirmPanel->AddChild("confirmNo")->Add<Button>();
        Frames(1);  // the sheet's first frame hides it; the board is built again
        // The level has to come after that frame, or the rebuilt board would replace it. Cells 0,
        // 40 and 80 are left open, and the tests write only there.
        Put(Level(WithOpen({0, 40, 80})));
    }
    void Ask() {
        ConfirmSheet::AskIfAtStake("confirm_new_game", "new_game", [this] { ++actions; });
    }
};

}  // namespace

TEST(ConfirmSheet, AsksOnlyWhenTheBoardHoldsSomethingOfThePlayersAndIsNotFinished) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and each case
        // gets its own world as argument.
        void (*play)(SheetWorld&);
        bool asks;
    };
    const Case cases[] = {
        {"untouched", [](SheetWorld&) {}, false},
        {"a digit", [](SheetWorld& w) { w.Write(40, 3); }, true},
        {"a wrong digit", [](SheetWorld& w) { w.Write(0, 9); }, true},
        {"a note", [](SheetWorld& w) { w.Note(80, 5); }, true},
        {"finished",
         [](SheetWorld& w) {
             // Filling all three open cells with their own answers completes the board, so nothing
             // is at stake although the player wrote every one of them.
             for (int i : {0, 40, 80}) w.Write(i, w.Cell(i).andNum());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetWorld w;
        c.play(w);
        EXPECT_EQ(ConfirmSheet::GameAtStake(), c.asks);
        w.Ask();
        EXPECT_EQ(w.sheet->IsOpen(), c.asks);
        EXPECT_EQ(w.actions, c.asks ? 0 : 1);  // unasked, the action runs at once
    }
}

TEST(ConfirmSheet, YesRunsTheActionOnceNoKeepsTheGame) {
    SheetWorld w;
    w.Write(40, 3);
    w.Ask();
    EXPECT_EQ(w.sheet->question->text, "Start a new game? The progress of this one will be lost.");
    EXPECT_EQ(w.sheet->yesLabel->text, "New game");
    // Refusing closes the sheet and drops the action: the count stays 0 and the 3 written in cell
    // 40 is still there.
    w.sheet->confirmNo->onClick.Invoke();
    EXPECT_FALSE(w.sheet->IsOpen());
    EXPECT_EQ(w.actions, 0);
    EXPECT_EQ(w.Cell(40).num(), 3);

    w.Ask();
    w.sheet->confirmYes->onClick.Invoke();
    EXPECT_FALSE(w.sheet->IsOpen());
    EXPECT_EQ(w.actions, 1);
    // Answer is called directly because the sheet is already closed.
    w.sheet->Answer(true);  // a second answer finds nothing to run
    EXPECT_EQ(w.actions, 1);
}
