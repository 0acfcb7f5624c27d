// Cell data, the rule checks against the peers and the full redraw of one cell.
#include "board/Block.h"

#include <string>

#include "board/SudokuManager.h"
#include "board/SudokuManagerParts.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

using namespace sudoku_manager_parts;

namespace {

// The first peer, in box, row, column order, for which `hit` holds.
template <class Pred>
const Block* FirstPeer(const Block& b, Pred hit) {
    for (const auto* list : {&b.boxList, &b.rowList, &b.colList})
        for (const Block* p : *list)
            if (hit(*p)) return p;
    return nullptr;
}

}  // namespace

void Block::FindParts() {
    Element* e = element();
    if (!e) return;
    auto image = [e](const char* name) -> Image* {
        Element* c = e->Find(name);
        return c ? c->Get<Image>() : nullptr;
    };
    bg = image(kBgName);
    upperBg = image(kUpperBgName);
    Element* l = e->Find(kLabelName);
    lbl = l ? l->Get<Label>() : nullptr;
    hintParent = e->Find(kHintParentName);
    ring = e->Find(kRingName);
    hintMark = image(kHintMarkName);
    for (int d = 1; d <= 9; ++d) {
        Element* h = hintParent ? hintParent->Find(kHintLabelPrefix + std::to_string(d)) : nullptr;
        hintLbl[d - 1] = h ? h->Get<Label>() : nullptr;
    }
    btn = e->Get<Button>();
}

const game::Cell& Block::cell() const {
    static const game::Cell empty{};
    return session && game::Board::IsCell(index) ? session->board().at(index) : empty;
}

int32_t Block::num() const {
    return cell().digit;
}
bool Block::canEdit() const {
    return !cell().given;
}
int32_t Block::andNum() const {
    return cell().solution;
}
const std::array<bool, 9>& Block::hintNum() const {
    return cell().notes;
}
int32_t Block::hintedDigit() const {
    return cell().hinted;
}

::DataBlock Block::DataBlock() const {
    return RecordOf(cell());  // a copy: later play leaves the record alone
}

void Block::DataBlock(const ::DataBlock& record) {
    if (session && game::Board::IsCell(index))
        session->Replace(session->board().With(index, CellOf(record)));
}

bool Block::IsWoungInput() const {
    return session && session->board().Clashes(index);
}

bool Block::IsWoungInput(int num1) const {
    return session && session->board().PeerHolds(index, num1);
}

bool Block::IsWoungInputTrue() const {
    return session && session->board().IsWrong(index);
}

bool Block::IsRigthInput() const {
    return session && session->board().IsRight(index);
}

void Block::UpdateUI() {
    const Theme& theme = Scheme();

    // Paused: the cover hides the cell; what lies under it keeps its last drawing.
    if (GameManager::IsGamePause()) {
        if (upperBg) {
            Show(upperBg->element(), true);
            upperBg->color = theme.boxNormalColor;
        }
        return;
    }
    if (upperBg) Show(upperBg->element(), false);
    // The selected cell keeps a ring in the accent, which shows also where the identical-digit
    // highlight gives other cells the selected cell's background.
    if (ring) {
        Show(ring, selected);
        for (const auto& edge : ring->children())
            if (auto* g = edge->Get<Image>()) g->color = theme.advancedNumCol;
    }

    const bool highlightDuplicate = GameManager::HighlightDuplicate();
    const bool highlightIdentical = GameManager::HighlightIdenticalNumbers();
    const bool clashes = IsWoungInput();
    const int32_t num = this->num();

    if (num == 0) {
        Show(hintParent, true);
        UpdateHint();
        if (lbl) lbl->text.clear();
        if (hintMark) Show(hintMark->element(), false);
    } else {
        Show(hintParent, false);
        // The colours leave the kinds of digit alike (a right entry takes the given's colour):
        // the weight tells them apart, givens heavy and entries light, and a hint's digit has
        // a bar under it in the accent.
        const bool hinted = hintedDigit() != 0 && num == hintedDigit();
        if (hintMark) {
            Show(hintMark->element(), hinted);
            hintMark->color = theme.advancedNumCol;
        }
        if (lbl) {
            lbl->bold = !canEdit();
            lbl->text = std::to_string(num);
            if (!canEdit())
                lbl->color = theme.defultNumColor;
            else if (clashes && highlightDuplicate)
                lbl->color = theme.wroungNumColor;
            else if (num != andNum() &&
                     highlightIdentical)  // this rule follows the identical-digits switch
                lbl->color = theme.wroungNumColor;
            else
                lbl->color = theme.defultNumColor;
        }
    }

    if (!bg) return;
    // At most one cell is selected: a selected peer is the selected cell.
    const Block* selectedPeer = FirstPeer(*this, [](const Block& p) { return p.selected; });
    const Block* current = selectedPeer;
    if (!current && SudokuManager::intance) current = SudokuManager::intance->CurrentSelected();
    if (selected)
        bg->color = theme.boxSelectedColor;
    else if (selectedPeer && !(selectedPeer->num() != 0 && selectedPeer->num() == num))
        bg->color = theme.boxHighlight;
    else if (highlightIdentical && num != 0 && current && current->num() == num)
        bg->color = theme.boxSelectedColor;
    else
        bg->color = theme.boxNormalColor;
}

void Block::UpdateHint() {
    const Theme& theme = Scheme();
    const bool highlightDuplicate = GameManager::HighlightDuplicate();
    for (int d = 1; d <= 9; ++d) {
        Label* l = hintLbl[d - 1];
        if (!l) continue;
        const bool noted = hintNum()[static_cast<size_t>(d - 1)];
        Show(l->element(), noted);
        l->color = (noted && highlightDuplicate && IsWoungInput(d)) ? theme.wroungNumColor
                                                                    : theme.hintNumColor;
    }
}

void Block::Start() {
    UpdateUI();
}
