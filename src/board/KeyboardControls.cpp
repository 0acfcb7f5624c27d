#include "board/KeyboardControls.h"

#include <algorithm>

#include "board/Explainer.h"
#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "menus/StepsController.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

namespace {

bool Open(const Element* e) {
    return e && e->ActiveInHierarchy();
}

}  // namespace

bool KeyboardControls::PanelOpen() const {
    if (const StepsController* tutorial = StepsController::Instance)
        if (Open(tutorial->rootPage)) return true;
    if (const SudokuManager* sm = SudokuManager::intance)
        for (const Element* e :
             {sm->mainmenu, sm->LoadedAds, sm->appodealPanel, sm->FinishPanel, sm->NewFinal})
            if (Open(e)) return true;
    if (const MainMenu* menu = MainMenu::intance)
        if (Open(menu->newGameBG)) return true;
    return std::any_of(modals.begin(), modals.end(), [](const Element* e) { return Open(e); });
}

bool KeyboardControls::PauseDialogOpen() const {
    const MainMenu* menu = MainMenu::intance;
    return menu && Open(menu->pauseDialoag) && GameManager::IsGamePause();
}

void KeyboardControls::Update() {
    if (!Runtime::Exists()) return;
    Input& input = Runtime::Get().input();
    // A copy: passing Escape on as the back key adds to the frame's keys.
    const std::vector<Key> keys = input.KeysDown();
    for (Key k : keys) {
        const bool toggle = k == Key::P || k == Key::Escape;
        MainMenu* menu = MainMenu::intance;
        if (PanelOpen()) {
            if (k == Key::Escape) input.PressKey(Key::Back);
        } else if (PauseDialogOpen()) {
            if (toggle) menu->ResumeGame(true);
        } else if (GameManager::IsGamePause()) {
            // Paused without the dialog (a finished board, a level being loaded).
            if (k == Key::Escape) input.PressKey(Key::Back);
        } else if (toggle) {
            if (menu) menu->PauseClick();
        } else {
            Play(k);
        }
    }
}

void KeyboardControls::Play(Key k) {
    SudokuManager* sm = SudokuManager::intance;
    if (!sm || sm->blocks.size() != 81) return;
    if (k >= Key::Digit1 && k <= Key::Digit9) {
        sm->SetNumber(static_cast<int>(k) - static_cast<int>(Key::Digit1) + 1);
        return;
    }
    switch (k) {
        case Key::Up:
            return Move(-1, 0);
        case Key::Down:
            return Move(1, 0);
        case Key::Left:
            return Move(0, -1);
        case Key::Right:
            return Move(0, 1);
        case Key::N:
        case Key::Space:
            sm->PencilClick();
            if (ThemeManager* tm = ThemeManager::intance) tm->pencilclick();
            return;
        case Key::Backspace:
        case Key::Delete:
            return sm->EraserClick();
        case Key::Undo:
            return sm->OnUndoAction();
        case Key::Redo:
            return sm->OnRedoAction();
        case Key::H:
            return sm->GetHint();
        case Key::A:
            return sm->AutoNotes();
        case Key::E:
            if (Explainer* e = Explainer::intance) e->Explain();
            return;
        default:
            return;
    }
}

// Rows count from the top of the board, as the cells do (cell i is in row i / 9).
void KeyboardControls::Move(int dRow, int dCol) {
    SudokuManager* sm = SudokuManager::intance;
    int target = kStartCell;
    if (sm->CurrentSelected()) {
        const int i = sm->CurrentSelectedIndex();
        const int row = std::clamp(i / 9 + dRow, 0, 8), col = std::clamp(i % 9 + dCol, 0, 8);
        target = row * 9 + col;
    }
    sm->OnBlockClick(sm->blocks[target]);
}
