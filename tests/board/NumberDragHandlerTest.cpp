#include "board/NumberDragHandler.h"

#include <gtest/gtest.h>

#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

namespace {

// A strip of nine 50-unit columns along the bottom of the screen.
struct DragTest : testing::Test {
    BoardWorld w;
    NumberDragHandler* drag = nullptr;
    void SetUp() override {
        GameManager::IsGamePause(false);
        Element* strip = w.rt->scene().root().AddChild("numberStrip");
        strip->anchorMin = strip->anchorMax = {0, 0};
        strip->pivot = {0, 0};
        strip->sizeDelta = {450, 60};
        strip->Add<Image>();
        drag = strip->Add<NumberDragHandler>();
        drag->rt = strip;
        w.Put(Level(WithOpen({10, 11, 12})));
        w.Select(10);
    }
    Vec2 Over(int digit) { return {50.0f * digit - 25, 30}; }
};

TEST_F(DragTest, SlidingEntersEachDigitOnceAndAFreshPressEntersAgain) {
    EXPECT_EQ(drag->currentNumber, -1);
    w.rt->scene().PointerDown(Over(2));
    w.rt->scene().PointerMove(Over(2) + Vec2{10, 0});
    w.rt->scene().PointerMove(Over(3));
    w.rt->scene().PointerMove(Over(4));
    EXPECT_EQ(w.Cell(10).num(), 4);
    EXPECT_EQ(w.sm->session().UndoCount(), 3u);
    EXPECT_EQ(drag->currentNumber, 4);
    w.rt->scene().PointerUp(Over(4));
    EXPECT_EQ(drag->currentNumber, -1);

    w.rt->scene().PointerDown(Over(4));  // the cell holds 4 already: no new step
    w.rt->scene().PointerUp(Over(4));
    EXPECT_EQ(w.Cell(10).num(), 4);
    EXPECT_EQ(w.sm->session().UndoCount(), 3u);
}

TEST_F(DragTest, InNotesModeTheSlideTogglesNotes) {
    w.sm->PencilOn = true;
    w.rt->scene().PointerDown(Over(2));
    w.rt->scene().PointerMove(Over(3));
    w.rt->scene().PointerMove(Over(4));
    w.rt->scene().PointerUp(Over(4));
    EXPECT_EQ(w.Cell(10).hintNum(), (std::array<bool, 9>{false, true, true, true}));
}

TEST_F(DragTest, OutsideTheStripNothingIsEnteredAndComingBackEntersUnlessItWasLast) {
    w.rt->scene().PointerDown(Over(5));
    w.rt->scene().PointerMove({Over(6).x, 200});  // above the strip
    EXPECT_EQ(w.Cell(10).num(), 5);
    w.rt->scene().PointerMove(Over(5));  // back onto the digit entered last
    EXPECT_EQ(w.sm->session().UndoCount(), 1u);
    w.rt->scene().PointerMove({600, 30});  // right of the ninth column
    w.rt->scene().PointerMove(Over(6));
    EXPECT_EQ(w.Cell(10).num(), 6);
    w.rt->scene().PointerUp(Over(6));
}

}  // namespace
