// Session side of the board controller. Bodies are being filled in.
#include "board/SudokuManager.h"

void SudokuManager::StartTutorial() {}
void SudokuManager::StartEasy() {}
void SudokuManager::StartMedium() {}
void SudokuManager::StartHard() {}
void SudokuManager::StartExpert() {}
void SudokuManager::vLoadNewGame() {}
Task SudokuManager::LoadNewGame() {
    co_return;
}
void SudokuManager::LoadGame(int32_t, int32_t) {}
void SudokuManager::LoadGame(const DataGame&, int32_t) {}
void SudokuManager::LoadLastSave() {}
void SudokuManager::SaveSudoku() {}
void SudokuManager::RestartGame() {}
void SudokuManager::DebugGame() {}
Task SudokuManager::PlayNewGameAnimation() {
    co_return;
}
void SudokuManager::BlockAnimUpperBg(int32_t) {}
Task SudokuManager::panelappodeal() {
    co_return;
}
std::string SudokuManager::GetHtmlFromUri(const std::string&) {
    return "";
}
void SudokuManager::copy() {}
void SudokuManager::LoadLinkGame(int32_t, int32_t) {}
Task SudokuManager::LoadLinkNewGame(int32_t, int32_t) {
    co_return;
}
void SudokuManager::Start() {}
void SudokuManager::OnApplicationQuit(bool) {}
