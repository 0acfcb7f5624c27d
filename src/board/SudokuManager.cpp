// Board side of the board controller: building the board, selection, entry actions, hints,
// the undo journal, the number pad and control panel, and the completion check and result.
#include "board/SudokuManager.h"

#include <algorithm>
#include <string>

#include "ads/AppodealConroll.h"
#include "analytics/Analiticks.h"
#include "analytics/FacebookAnalytics.h"
#include "board/Explainer.h"
#include "board/SudokuManagerParts.h"
#include "menus/LocalizationManager.h"
#include "menus/RateApp.h"
#include "platform/Config.h"
#include "platform/IClipboard.h"
#include "platform/ISettingsStore.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "prefs/Statistics.h"
#include "themes/ThemeManager.h"

using namespace sudoku_manager_parts;

SudokuManager* SudokuManager::intance = nullptr;

namespace {

// Characters of a UTF-8 text (the captions are localised, so bytes would overcount).
size_t CharCount(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string TwoDigits(int i) {
    return std::string(1, char('0' + i / 10)) + char('0' + i % 10);
}

}  // namespace

// ---- Board and selection ----

void SudokuManager::SetupSudokuObjects() {
    Scene& scene = Runtime::Get().scene();
    for (Element* box : boxPrents) {
        if (!box) continue;
        while (box->ChildCount() > 0) scene.DestroyImmediate(box->Child(box->ChildCount() - 1));
    }
    blocks.clear();
    for (int i = 0; i < 81; ++i) {
        Element* parent = boxPrents[(i / 27) * 3 + (i % 9) / 3];
        if (!parent) parent = element();
        Element* e = cellTemplate ? scene.Instantiate(*cellTemplate, parent) : parent->AddChild("");
        e->name = TwoDigits(i);
        Block* b = e->Add<Block>();
        b->FindParts();
        blocks.push_back(b);
    }
    for (int i = 0; i < 81; ++i) {
        Block* c = blocks[i];
        const int r = i / 9, k = i % 9;
        c->rowList.clear();
        c->colList.clear();
        c->boxList.clear();
        for (int j = 9 * r; j <= 9 * r + 8; ++j)
            if (j != i) c->rowList.push_back(blocks[j]);
        for (int j = k; j <= k + 72; j += 9)
            if (j != i) c->colList.push_back(blocks[j]);
        const int t = (i / 27) * 27 + (k / 3) * 3;
        for (int j : {t, t + 1, t + 2, t + 9, t + 10, t + 11, t + 18, t + 19, t + 20})
            if (j != i) c->boxList.push_back(blocks[j]);
        if (c->btn) {
            c->btn->onClick.RemoveAllListeners();
            c->btn->onClick.AddListener([this, c] { OnBlockClick(c); });
        }
    }
}

Block* SudokuManager::CurrentSelected() const {
    for (Block* b : blocks)
        if (b->selected) return b;
    return nullptr;
}

int32_t SudokuManager::CurrentSelectedIndex() const {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->selected) return static_cast<int32_t>(i);
    return 0;
}

void SudokuManager::DeSelectAll() {
    for (Block* b : blocks) b->selected = false;
}

void SudokuManager::UpdateAllBlockUI() {
    if (blocks.empty()) return;
    for (Block* b : blocks) b->UpdateUI();
    if (Explainer* e = Explainer::intance) e->Paint();
    CountNum();
}

// ---- Entry actions ----

void SudokuManager::OnBlockClick(Block* b) {
    DebugGame();
    DeSelectAll();
    if (b) b->selected = true;
    UpdateAllBlockUI();
}

void SudokuManager::SetNumber(int32_t i) {
    Block* cell = CurrentSelected();
    if (!cell || !cell->canEdit) return;
    if (!IsDigit(i)) return;  // only the pad's digits: anything else would index past the notes
    const int32_t at = CurrentSelectedIndex();
    if (PencilOn) {
        AddState(at, cell->num, cell->hintNum);
        cell->num = 0;
        cell->hintNum[i - 1] = !cell->hintNum[i - 1];
    } else if (i != cell->num) {
        State& step = AddState(at, cell->num, cell->hintNum);
        cell->num = i;
        cell->hintedDigit = 0;
        cell->hintNum = {};
        if (GameManager::AutoRemoveNotes()) RemovePeerNotes(cell, i, step);
    }
    SaveSudoku();
    UpdateAllBlockUI();
    CountNum();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
}

// Clears note `digit` in the row, then the column, then the box of `cell`, recording each peer
// in `step` before its note goes. A peer met twice has lost the note by then, so it is recorded
// once.
void SudokuManager::RemovePeerNotes(Block* cell, int32_t digit, State& step) {
    if (!IsDigit(digit)) return;
    for (const auto* list : {&cell->rowList, &cell->colList, &cell->boxList})
        for (Block* p : *list) {
            if (!p->hintNum[digit - 1]) continue;
            const auto at = std::find(blocks.begin(), blocks.end(), p) - blocks.begin();
            step.AddBlockState(static_cast<int32_t>(at), p->num, p->hintNum);
            p->hintNum[digit - 1] = false;
        }
}

void SudokuManager::PencilClick() {
    PencilOn = !PencilOn;
    UpdateUI();
    UpdateAllBlockUI();
}

void SudokuManager::EraserClick() {
    Block* cell = CurrentSelected();
    if (!cell || !cell->canEdit) return;
    AddState(CurrentSelectedIndex(), cell->num, cell->hintNum);
    cell->num = 0;
    cell->hintedDigit = 0;
    cell->hintNum = {};
    UpdateAllBlockUI();
    SaveSudoku();
    if (auto* a = Reporter(analiticks)) a->EraserClick(ModeName());
}

// ---- Hints ----

void SudokuManager::GetHint() {
    const int32_t hints = GameManager::Hints();
    if (hints == 0) {
        ++RewardCount;
        if (auto* ads = Ads(appodealConroll)) ads->ShowReward();
        rewardsend();
        return;
    }
    Block* cell = CurrentSelected();
    if (hints < 0 || !cell || !cell->canEdit) return;
    if (cell->num == cell->andNum) return;
    if (!IsDigit(cell->andNum)) return;  // a broken record: no solution digit to give
    GameManager::Hints(hints - 1);
    if (auto* stats = Statistics::intance)
        stats->HintUsed(static_cast<int32_t>(GameManager::GameMode()));
    UpdateUI();
    if (auto* a = Reporter(analiticks)) a->HintClick(ModeName());
    State& step = AddState(CurrentSelectedIndex(), cell->num, cell->hintNum);
    cell->num = cell->andNum;
    cell->hintedDigit = cell->andNum;
    cell->hintNum = {};
    if (GameManager::AutoRemoveNotes()) RemovePeerNotes(cell, cell->andNum, step);
    SaveSudoku();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
    UpdateAllBlockUI();
}

void SudokuManager::rewardsend() {
    Analiticks* a = Reporter(analiticks);
    FacebookAnalytics* f = AppEvents(facebookAnalytics);
    if (a) a->RewardCount();
    if (f) f->rew();
    if (RewardCount == 10) {
        if (a) a->RewardCount10();
        if (f) f->rew10();
    }
    if (RewardCount == 20) {
        if (a) a->RewardCount20();
        if (f) f->rew20();
    }
    if (RewardCount == 30) {
        if (a) a->RewardCount30();
        if (f) f->rew30();
        RewardCount = 0;
    }
}

// ---- Undo journal ----

// A new move starts a new line of play: the moves undone before it cannot be made again.
State& SudokuManager::AddState(int32_t index, int32_t value, const std::array<bool, 9>& hintValue) {
    redoList.clear();
    stateList.emplace_back();
    stateList.back().AddBlockState(index, value, hintValue);
    return stateList.back();
}

Block* SudokuManager::CellAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < blocks.size() ? blocks[index] : nullptr;
}

// Gives each cell of `step` the contents recorded there and returns, in the same order, what
// the cells held before: the step that takes this one back. Undo and redo are each other's
// exchange.
State SudokuManager::Exchange(const State& step) {
    State before;
    for (const BlockState& r : step.blockStates)
        if (Block* b = CellAt(r.index)) {
            before.AddBlockState(r.index, b->num, b->hintNum);
            b->num = r.value;
            b->hintedDigit = 0;
            b->hintNum = r.hintValue;
        }
    return before;
}

// Takes the last step off `from`, writes it, puts what it replaced on `to`, and selects the cell
// the move was made on; false when `from` is empty.
bool SudokuManager::Replay(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty()) return false;
    const State step = std::move(from.back());
    from.pop_back();
    Block* movedOn = step.blockStates.empty() ? nullptr : CellAt(step.blockStates.front().index);
    to.push_back(Exchange(step));
    DeSelectAll();
    if (movedOn) movedOn->selected = true;
    return true;
}

void SudokuManager::OnUndoAction() {
    if (!Replay(stateList, redoList)) return;
    UpdateAllBlockUI();
    SaveSudoku();
    if (auto* a = Reporter(analiticks)) a->BackClick(ModeName());
}

// The move goes back on the undo journal as it was recorded, so that undo takes it back again;
// a spent hint stays spent either way. Redoing the move that filled the board finishes it.
void SudokuManager::OnRedoAction() {
    if (!Replay(redoList, stateList)) return;
    UpdateAllBlockUI();
    SaveSudoku();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
}

// ---- Explained steps ----

void SudokuManager::ApplyStep(const logic::Step& step, const logic::CandidateGrid& grid) {
    if (blocks.size() != 81) return;
    State* move = nullptr;
    std::array<bool, 81> recorded{};
    // Each changed cell once, as it was before the move; the first is the cell undo selects.
    auto record = [&](int i) {
        if (recorded[static_cast<size_t>(i)]) return;
        recorded[static_cast<size_t>(i)] = true;
        Block* b = blocks[static_cast<size_t>(i)];
        if (!move)
            move = &AddState(i, b->num, b->hintNum);
        else
            move->AddBlockState(i, b->num, b->hintNum);
    };
    for (const logic::Candidate& p : step.placements) {
        Block* cell = CellAt(p.cell);
        if (!cell || !cell->canEdit || cell->num != 0 || !IsDigit(p.digit)) continue;
        record(p.cell);
        cell->num = p.digit;
        cell->hintNum = {};
        if (!GameManager::AutoRemoveNotes()) continue;
        for (const auto* list : {&cell->rowList, &cell->colList, &cell->boxList})
            for (Block* peer : *list) {
                if (!peer->hintNum[static_cast<size_t>(p.digit - 1)]) continue;
                record(static_cast<int>(std::find(blocks.begin(), blocks.end(), peer) -
                                        blocks.begin()));
                peer->hintNum[static_cast<size_t>(p.digit - 1)] = false;
            }
    }
    for (const logic::Candidate& e : step.eliminations) {
        Block* cell = CellAt(e.cell);
        if (!cell || cell->num != 0 || !IsDigit(e.digit)) continue;
        const bool noted =
            std::any_of(cell->hintNum.begin(), cell->hintNum.end(), [](bool n) { return n; });
        record(e.cell);
        if (!noted)
            for (int d = 1; d <= 9; ++d)
                cell->hintNum[static_cast<size_t>(d - 1)] = grid.Has(e.cell, d);
        cell->hintNum[static_cast<size_t>(e.digit - 1)] = false;
    }
    if (!move) return;
    DeSelectAll();
    if (Block* first = CellAt(move->blockStates.front().index)) first->selected = true;
    SaveSudoku();
    UpdateAllBlockUI();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
}

// ---- Number pad and control panel ----

Label* SudokuManager::Textnum(int d) const {
    Label* const all[] = {textnum1, textnum2, textnum3, textnum4, textnum5,
                          textnum6, textnum7, textnum8, textnum9};
    return all[d - 1];
}
Button* SudokuManager::Lowbtn(int d) const {
    Button* const all[] = {lowbtn1, lowbtn2, lowbtn3, lowbtn4, lowbtn5,
                           lowbtn6, lowbtn7, lowbtn8, lowbtn9};
    return all[d - 1];
}
Label* SudokuManager::Lovbtntxt(int d) const {
    Label* const all[] = {lovbtntxt1, lovbtntxt2, lovbtntxt3, lovbtntxt4, lovbtntxt5,
                          lovbtntxt6, lovbtntxt7, lovbtntxt8, lovbtntxt9};
    return all[d - 1];
}

// Remaining count of each digit: player cells whose solution is that digit and that do not
// hold it yet. A cell whose solution is not a digit 1-9 (a broken record) counts for none.
void SudokuManager::CountNum() {
    std::array<int, 10> remaining{};
    for (const Block* b : blocks)
        if (b->canEdit && b->num != b->andNum && IsDigit(b->andNum)) ++remaining[b->andNum];
    const Theme& theme = Scheme();
    // While the board is covered the pad tells nothing about it either: all nine buttons
    // alike, without counts, none greyed as a complete digit is (a paused pad that greyed some
    // would read as those digits being done).
    const bool covered = GameManager::IsGamePause();
    for (int d = 1; d <= 9; ++d) {
        Button* btn = Lowbtn(d);
        Image* img = btn ? btn->element()->Get<Image>() : nullptr;
        Label* caption = Lovbtntxt(d);
        Label* count = Textnum(d);
        if (btn) btn->interactable = covered || remaining[d] > 0;
        if (img) img->color = theme.Bacground;
        if (caption)
            caption->color = covered || remaining[d] > 0 ? theme.Textcol : theme.deactiveButton;
        if (count)
            count->text =
                !covered && remaining[d] > 0 ? std::to_string(remaining[d]) : std::string();
    }
}

void SudokuManager::UpdateUI() {
    if (!blocks.empty() && IsGameCompleted())
        Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
    if (pencilImage) pencilImage->color = PencilOn ? activeColor : deactiveColor;
    const int32_t hints = GameManager::Hints();
    Show(hintCountObj, hints != 0);
    Show(hintAdIconObj, hints == 0);
    if (hintCount) hintCount->text = std::to_string(hints);
    if (HintTransform) {
        const bool longCaption = hintlabel && CharCount(hintlabel->text) >= 6;
        HintTransform->anchoredPosition = longCaption ? Vec2{1, 4.3f} : Vec2{-24, 4.3f};
    }
}

// ---- Completion and the result ----

bool SudokuManager::IsGameCompleted() const {
    for (const Block* b : blocks)
        if (!b->IsRigthInput()) return false;
    return true;
}

// The level on the board is the mode's stored level, which counts before the tutorial has
// ended too (LastLoaded then reads -1 for the start's decision); a link never names a level
// below 0, so without a stored level of a known mode there is no link.
std::string SudokuManager::ShareLink() const {
    const int mode = static_cast<int>(GameManager::GameMode());
    const ISettingsStore* store = Runtime::Get().services.store;
    if (mode < 0 || mode > 4 || !store) return "";
    const int level = store->GetInt("LastLoaded_" + GameModeName(GameManager::GameMode()), -1);
    if (level < 0) return "";
    const Config* config = Runtime::Get().services.config;
    const std::string base = config ? config->Get("share_link_base") : std::string();
    return base + "ofl.php?mode=" + std::to_string(mode) + "&level=" + std::to_string(level);
}

Task SudokuManager::ShowGameOverPopup() {
    SequenceGuard underWay(sequencesUnderWay_);  // a link waits for the result to be shown
    if (auto* stats = Statistics::intance)
        stats->GameFinished(static_cast<int32_t>(GameManager::GameMode()), GameManager::GameTime());
    GameManager::IsGamePause(true);
    DeSelectAll();
    const float previous = GameManager::HighScoreTime();
    if (GameManager::GameTime() <= GameManager::HighScoreTime() || previous == 0)
        GameManager::HighScoreTime(GameManager::GameTime());
    co_await WaitSeconds{0.7f};

    const float gameTime = GameManager::GameTime();
    const float best = GameManager::HighScoreTime();
    const std::string timeText = GameManager::GetTimeString(GameManager::ToWholeSeconds(gameTime));
    if (timeLbl) timeLbl->text = timeText;
    if (timeLb2) timeLb2->text = timeText;
    if (bestTimeLbl)
        bestTimeLbl->text = GameManager::GetTimeString(GameManager::ToWholeSeconds(best));
    // In the player's language, as the game screen's mode label names it.
    static const char* const kModeKeys[] = {"tutorial_field", "easy_field", "normal_field",
                                            "hard_field", "expert_field"};
    const int mode = static_cast<int>(GameManager::GameMode());
    if (modeLbl)
        modeLbl->text =
            mode >= 0 && mode <= 4 ? LocalizationManager::Text(kModeKeys[mode]) : ModeName();
    if (ScoreFinal) ScoreFinal->text = timeText;
    Show(WellDone, false);
    Show(BestTime, false);
    if (auto* a = Reporter(analiticks)) a->UserFinishedLevel(ModeName(), best);
    if (best <= 0) Show(BestTime, true);

    if (PreviousScore) {
        if (previous != 0)
            PreviousScore->text = GameManager::GetTimeString(GameManager::ToWholeSeconds(previous));
        PreviousScore->enabled = previous != 0;
    }
    if (previous == 0) {
        Show(BestTime, true);
        if (DeltaFinal) Show(DeltaFinal->element(), false);
        if (DeltaImage) Show(DeltaImage->element(), false);
    } else {
        const float d = gameTime - previous;
        const std::string delta = GameManager::GetTimeString(GameManager::ToWholeSeconds(d));
        if (d > 0) {
            Show(WellDone, true);
            if (DeltaFinal) DeltaFinal->text = "+" + delta;
            if (DeltaImage) DeltaImage->color = Red;
        } else {
            Show(BestTime, true);
            if (DeltaFinal) DeltaFinal->text = "-" + delta;
            if (DeltaImage) DeltaImage->color = Green;
        }
        if (DeltaFinal) Show(DeltaFinal->element(), true);
        if (DeltaImage) Show(DeltaImage->element(), true);
    }

    if (gameTime <= previous) {
        Show(newrecord, true);
        if (bestTimeLbl)
            bestTimeLbl->text = GameManager::GetTimeString(
                GameManager::ToWholeSeconds(GameManager::HighScoreTime()));
    } else {
        Show(FinishPanel, true);
    }
    Runtime::Get().scheduler().Start(this, DoneOff());

    const std::string link = ShareLink();
    if (inputField) inputField->SetText(link);  // empty: the panel shows no link to copy
    if (auto* clipboard = Runtime::Get().services.clipboard; clipboard && !link.empty())
        clipboard->SetText(link);
    Runtime::Get().scheduler().Start(this, RateAfterResult());
}

// The rate prompt comes once the result has been seen, so that it never hides the time: the
// last panel on the screen for a few seconds, or left by the player. Its own rule still decides
// whether to ask.
Task SudokuManager::RateAfterResult() {
    const float start = Runtime::Get().clock.RealTimeSeconds();
    // The last panel follows the first by two seconds; a scene without one waits that long.
    co_await WaitUntil{[this, start] {
        return (NewFinal && NewFinal->activeSelf()) ||
               (!NewFinal && Runtime::Get().clock.RealTimeSeconds() - start >= 2);
    }};
    const float shown = Runtime::Get().clock.RealTimeSeconds();
    co_await WaitUntil{[this, shown] {
        return (NewFinal && !NewFinal->activeSelf()) ||
               Runtime::Get().clock.RealTimeSeconds() - shown >= kResultSeenSeconds;
    }};
    if (auto* rate = RateApp::instance) rate->Rate();  // it decides itself whether to ask
}

Task SudokuManager::DoneOff() {
    co_await WaitSeconds{1};
    co_await WaitSeconds{1};
    if (FinishPanel && FinishPanel->activeSelf()) FinishPanel->SetActive(false);
    if (newrecord && newrecord->activeSelf()) newrecord->SetActive(false);
    Show(NewFinal, true);
}

void SudokuManager::finishnewgameclick() {
    if (newrecord && newrecord->activeSelf()) newrecord->SetActive(false);
    if (FinishPanel && FinishPanel->activeSelf()) FinishPanel->SetActive(false);
}
