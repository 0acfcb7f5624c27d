#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameScreen.h"
#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "platform/Input.h"
#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

namespace {

// What a move could change, in one text: the digits and notes on the board, notes mode, the
// hints left, the rewarded videos asked for and both journals.
std::string Moves(const SudokuManager& sm) {
    std::string s;
    for (const Block* b : sm.blocks) {
        s += std::to_string(b->num());
        for (bool n : b->hintNum()) s += n ? '+' : '.';
    }
    return s + " notes " + std::to_string(sm.PencilOn) + " hints " +
           std::to_string(GameManager::Hints()) + " videos " + std::to_string(sm.RewardCount) +
           " undo " + std::to_string(sm.session().UndoCount()) + " redo " +
           std::to_string(sm.session().RedoCount());
}

struct Screen : GameScreen {
    Screen() : GameScreen("en", {750, 1334}) {}
    SudokuManager& sm = *SudokuManager::intance;

    Vec2 Centre(const char* name) const {
        const Rect r = At(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Over digit d of the pad's drag strip.
    Vec2 Digit(int d) const {
        const Rect r = At("numberDrag");
        return {r.x + (d - 0.5f) * r.w / 9, r.y + r.h / 2};
    }
    void Tap(Vec2 p) {
        rt->scene().PointerDown(p);
        Frame();
        rt->scene().PointerUp(p);
        Frame();
    }
    void Tap(const char* name) { Tap(Centre(name)); }
};

// Paused (the board under its cover, the pause card showing, the clock stopped) the pad, its
// strip, the keys and the board's controls leave the board alone; in play each of them moves.
TEST(BoardScene, WhilePausedTheBoardsInputsRestAndInPlayTheyMove) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> before;  // in play, with open cell 10 selected
        std::function<void(Screen&)> input;
    };
    const auto enter7 = [](Screen& s) { s.sm.SetNumber(7); };
    const Case cases[] = {
        {"a tap on the pad", nullptr, [](Screen& s) { s.Tap("lowbtn5"); }},
        {"a digit button's click", nullptr,
         [](Screen& s) { s.rt->scene().Find("lowbtn6")->Get<Button>()->onClick.Invoke(); }},
        {"a slide along the strip", nullptr,
         [](Screen& s) {
             s.rt->scene().PointerDown(s.Digit(2));
             s.Frame();
             s.rt->scene().PointerMove(s.Digit(3));
             s.Frame();
             s.rt->scene().PointerUp(s.Digit(3));
             s.Frame();
         }},
        {"a digit key", nullptr,
         [](Screen& s) {
             s.rt->input().PressKey(Key::Digit4);
             s.Frame();
         }},
        {"eraser", enter7, [](Screen& s) { s.Tap("eriserRect"); }},
        {"notes", nullptr, [](Screen& s) { s.Tap("pencilrect"); }},
        {"undo", enter7, [](Screen& s) { s.Tap("backRect"); }},
        {"redo",
         [](Screen& s) {
             s.sm.SetNumber(7);
             s.sm.OnUndoAction();
         },
         [](Screen& s) { s.Tap("redoRect"); }},
        {"hint", [](Screen&) { GameManager::Hints(1); }, [](Screen& s) { s.Tap("hintButton"); }},
        {"hint with none left (a video)", [](Screen&) { GameManager::Hints(0); },
         [](Screen& s) { s.Tap("hintButton"); }},
    };
    for (const Case& c : cases)
        for (bool paused : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (paused ? ", paused" : ", in play"));
            Screen s;
            MainMenu& menu = *MainMenu::intance;
            s.sm.LoadGame(Level(WithOpen({10, 11, 12})), 0);
            menu.ResumeGame(false);
            s.sm.OnBlockClick(s.sm.blocks[10]);
            if (c.before) c.before(s);
            if (paused) menu.PauseClick();
            ASSERT_EQ(menu.pauseDialoag->ActiveInHierarchy(), paused);
            const std::string was = Moves(s.sm);
            c.input(s);
            if (paused) {
                EXPECT_EQ(Moves(s.sm), was);
                EXPECT_TRUE(GameManager::IsGamePause());
            } else {
                EXPECT_NE(Moves(s.sm), was);
            }
        }
}

}  // namespace
