// Board side of the board controller. Bodies are being filled in.
#include "board/SudokuManager.h"

SudokuManager* SudokuManager::intance = nullptr;

SudokuManager::SudokuManager() { intance = this; }
SudokuManager::~SudokuManager() {
    if (intance == this) intance = nullptr;
}
void SudokuManager::SetupSudokuObjects() {}
Block* SudokuManager::CurrentSelected() const { return nullptr; }
int32_t SudokuManager::CurrentSelectedIndex() const { return 0; }
void SudokuManager::DeSelectAll() {}
void SudokuManager::UpdateAllBlockUI() {}
void SudokuManager::OnBlockClick(Block*) {}
void SudokuManager::SetNumber(int32_t) {}
void SudokuManager::PencilClick() {}
void SudokuManager::EraserClick() {}
void SudokuManager::GetHint() {}
void SudokuManager::rewardsend() {}
State& SudokuManager::AddState(int32_t index, int32_t value, const std::array<bool, 9>& hintValue) {
    stateList.emplace_back();
    stateList.back().AddBlockState(index, value, hintValue);
    return stateList.back();
}
void SudokuManager::OnUndoAction() {}
void SudokuManager::CountNum() {}
void SudokuManager::UpdateUI() {}
bool SudokuManager::IsGameCompleted() const { return false; }
Task SudokuManager::ShowGameOverPopup() { co_return; }
Task SudokuManager::DoneOff() { co_return; }
void SudokuManager::finishnewgameclick() {}
