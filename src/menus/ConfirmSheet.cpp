#include "menus/ConfirmSheet.h"

#include <utility>

#include "board/SudokuManager.h"
#include "menus/LocalizationManager.h"
#include "platform/Runtime.h"

ConfirmSheet* ConfirmSheet::intance = nullptr;

ConfirmSheet::ConfirmSheet() {
    intance = this;
}

ConfirmSheet::~ConfirmSheet() {
    if (intance == this) intance = nullptr;
}

void ConfirmSheet::Start() {
    if (!bound_) {
        bound_ = true;
        if (confirmYes) confirmYes->onClick.AddListener([this] { Answer(true); });
        if (confirmNo) confirmNo->onClick.AddListener([this] { Answer(false); });
    }
    if (confirmPanel && !onYes_) confirmPanel->SetActive(false);
}

bool ConfirmSheet::GameAtStake() {
    const SudokuManager* board = SudokuManager::intance;
    if (!board || board->blocks.size() != 81 || board->IsGameCompleted()) return false;
    for (const Block* b : board->blocks) {
        if (!b->canEdit()) continue;
        if (b->num() != 0) return true;
        for (bool note : b->hintNum())
            if (note) return true;
    }
    return false;
}

void ConfirmSheet::AskIfAtStake(const std::string& questionKey, const std::string& yesKey,
                                std::function<void()> action) {
    if (!GameAtStake() || !intance) {
        action();
        return;
    }
    intance->Ask(questionKey, yesKey, std::move(action));
}

void ConfirmSheet::Ask(const std::string& questionKey, const std::string& yesKey,
                       std::function<void()> onYes) {
    onYes_ = std::move(onYes);
    if (question) question->text = LocalizationManager::Text(questionKey);
    if (yesLabel) yesLabel->text = LocalizationManager::Text(yesKey);
    if (confirmPanel) {
        confirmPanel->SetActive(true);
        confirmPanel->SetAsLastSibling();  // over the menu and its sheets
    }
}

void ConfirmSheet::Answer(bool yes) {
    std::function<void()> action = std::move(onYes_);
    onYes_ = nullptr;
    if (confirmPanel) confirmPanel->SetActive(false);
    if (yes && action) action();
}
