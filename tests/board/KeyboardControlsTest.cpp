#include "board/KeyboardControls.h"

#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "menus/StepsController.h"
#include "prefs/GameManager.h"
#include "support/BoardWorld.h"
#include "themes/ThemeManager.h"

using namespace board_test;

namespace {

// The board world with a menu (for its pause dialog) and the keyboard. Keys are handed to the
// component directly, without frames, so that no other component's first frame runs.
struct KeyboardControlsTest : testing::Test {
    BoardWorld w;
    MainMenu* menu = nullptr;
    KeyboardControls* keys = nullptr;

    void SetUp() override {
        Element& root = w.rt->scene().root();
        Element* menus = root.AddChild("menus");
        menu = menus->Add<MainMenu>();
        menu->pauseDialoag = menus->AddChild("pauseDialoag");
        menu->pauseDialoag->SetActive(false);
        keys = root.AddChild("keyboard")->Add<KeyboardControls>();
        // Cells 0, 1, 2 and 80 are open, the rest given.
        w.Put(Level(WithOpen({0, 1, 2, 80})));
        w.sm->mainmenu->SetActive(false);  // in play: no panel over the board
        GameManager::IsGamePause(false);
    }
    // Presses the keys one frame each; returns the keys the last frame ended with.
    std::vector<Key> Press(std::initializer_list<Key> ks) {
        std::vector<Key> last;
        for (Key k : ks) {
            w.rt->input().PressKey(k);
            keys->Update();
            last = w.rt->input().KeysDown();
            w.rt->input().EndFrame();
        }
        return last;
    }
    int Selected() { return w.sm->CurrentSelected() ? w.sm->CurrentSelectedIndex() : -1; }
};

TEST_F(KeyboardControlsTest, ArrowsStartAtTheCentreAndStopAtTheEdges) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int selected;
    };
    const Case cases[] = {
        {"first arrow selects the centre", {Key::Left}, 40},
        {"right and down", {Key::Up, Key::Right, Key::Down, Key::Down}, 59},
        {"to the top edge and no further",
         {Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up},
         4},
        {"to the left edge",
         {Key::Left, Key::Left, Key::Left, Key::Left, Key::Left, Key::Left},
         36},
        {"bottom right corner",
         {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Right, Key::Right, Key::Right,
          Key::Right, Key::Right},
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.sm->DeSelectAll();
        for (Key k : c.keys) Press({k});
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_TRUE(w.Cell(c.selected).selected);
    }
}

TEST_F(KeyboardControlsTest, DigitsEraseUndoAndHintActOnTheSelectedCell) {
    w.Select(0);
    Press({Key::Digit7});
    EXPECT_EQ(w.Cell(0).num(), 7);
    Press({Key::Backspace});
    EXPECT_EQ(w.Cell(0).num(), 0);
    Press({Key::Digit9, Key::Delete});
    EXPECT_EQ(w.Cell(0).num(), 0);
    Press({Key::Undo});
    EXPECT_EQ(w.Cell(0).num(), 9);  // the erase is undone
    Press({Key::Redo});
    EXPECT_EQ(w.Cell(0).num(), 0);  // and made again
    Press({Key::Undo});

    Press({Key::Right, Key::Right});
    ASSERT_EQ(Selected(), 2);
    GameManager::Hints(1);
    Press({Key::H});
    EXPECT_EQ(w.Cell(2).num(), w.Cell(2).andNum());
    EXPECT_EQ(GameManager::Hints(), 0);

    Press({Key::Left, Key::Left, Key::Left});  // back onto cell 0, and no further left
    Press({Key::Digit3});
    EXPECT_EQ(w.Cell(0).num(), 3);
}

TEST_F(KeyboardControlsTest, NAndSpaceFlipNotesModeTogetherWithTheButtonsLook) {
    ThemeManager* tm = ThemeManager::intance;
    ASSERT_NE(tm, nullptr);
    Press({Key::N});
    EXPECT_TRUE(w.sm->PencilOn);
    EXPECT_TRUE(tm->checkPencil);
    w.Select(1);
    Press({Key::Digit4});
    EXPECT_EQ(w.Cell(1).num(), 0);
    EXPECT_TRUE(w.Cell(1).hintNum()[3]);
    Press({Key::Space});
    EXPECT_FALSE(w.sm->PencilOn);
    EXPECT_FALSE(tm->checkPencil);
}

// Each open cell of the board is the one gap of its row, so its only candidate is its digit.
TEST_F(KeyboardControlsTest, AFillsTheNotesExceptWhilePaused) {
    Press({Key::P, Key::A});
    EXPECT_EQ(w.Cell(0).hintNum(), (std::array<bool, 9>{}));
    Press({Key::P, Key::A});
    for (int i : {0, 1, 2, 80}) {
        std::array<bool, 9> only{};
        only[static_cast<size_t>(w.Cell(i).andNum() - 1)] = true;
        EXPECT_EQ(w.Cell(i).hintNum(), only) << i;
    }
}

TEST_F(KeyboardControlsTest, PAndEscapePauseAndResume) {
    for (Key k : {Key::P, Key::Escape}) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_TRUE(Press({k}) == std::vector<Key>{k});  // nothing passed on as the back key
        EXPECT_TRUE(GameManager::IsGamePause());
        EXPECT_TRUE(menu->pauseDialoag->activeSelf());
        Press({k});
        EXPECT_FALSE(GameManager::IsGamePause());
        EXPECT_FALSE(menu->pauseDialoag->activeSelf());
    }
}

TEST_F(KeyboardControlsTest, WhilePausedTheGameKeysDoNothing) {
    w.Select(0);
    Press({Key::P});
    Press({Key::Digit5, Key::Right, Key::N, Key::H});
    EXPECT_EQ(w.Cell(0).num(), 0);
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(w.sm->PencilOn);
}

// With a panel over the board the keys leave the game alone, P included, and Escape is the
// back key.
TEST_F(KeyboardControlsTest, APanelOverTheBoardTakesTheKeys) {
    Element& root = w.rt->scene().root();
    auto* tutorial = root.AddChild("tutorial")->Add<StepsController>();
    tutorial->rootPage = tutorial->element()->AddChild("rootPage");
    Element* rate = root.AddChild("rateDialog");
    keys->modals = {rate};
    rate->SetActive(false);
    struct Case {
        const char* what;
        Element* panel;
    };
    const Case cases[] = {
        {"tutorial", tutorial->rootPage},
        {"result panel", w.sm->FinishPanel},
        {"main menu", w.sm->mainmenu},
        {"dialog of the scene", rate},
    };
    tutorial->rootPage->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Select(0);
        c.panel->SetActive(true);
        Press({Key::Digit5, Key::Right, Key::P});
        EXPECT_EQ(w.Cell(0).num(), 0);
        EXPECT_EQ(Selected(), 0);
        EXPECT_FALSE(GameManager::IsGamePause());
        EXPECT_EQ(Press({Key::Escape}), (std::vector<Key>{Key::Escape, Key::Back}));
        c.panel->SetActive(false);
    }
}

// After a finished board the game stays paused without the dialog: P does not resume it.
TEST_F(KeyboardControlsTest, PausedWithoutTheDialogEscapeIsTheBackKey) {
    GameManager::IsGamePause(true);
    EXPECT_EQ(Press({Key::P}), std::vector<Key>{Key::P});
    EXPECT_TRUE(GameManager::IsGamePause());
    EXPECT_EQ(Press({Key::Escape}), (std::vector<Key>{Key::Escape, Key::Back}));
}

}  // namespace
