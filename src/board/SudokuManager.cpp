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
        b->session = &session_;
        b->index = i;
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

// The redraw recounts the pad.
void SudokuManager::OnBlockClick(Block* b) {
    DeSelectAll();
    if (b) b->selected = true;
    UpdateAllBlockUI();
}

void SudokuManager::SetNumber(int32_t i) {
    Block* cell = CurrentSelected();
    if (!cell || !cell->canEdit()) return;
    if (!IsDigit(i)) return;  // only the pad's digits
    const int32_t at = CurrentSelectedIndex();
    if (PencilOn) {
        session_.Move(board().ToggleNote(at, i), at);
    } else if (i != cell->num()) {
        session_.Move(board().Enter(at, i, GameManager::AutoRemoveNotes()), at);
        if (board().Clashes(at)) wrongEntry.Invoke();
    }
    SaveSudoku();
    UpdateAllBlockUI();
    CountNum();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
}

void SudokuManager::PencilClick() {
    PencilOn = !PencilOn;
    UpdateUI();
    UpdateAllBlockUI();
}

void SudokuManager::EraserClick() {
    Block* cell = CurrentSelected();
    if (!cell || !cell->canEdit()) return;
    const int32_t at = CurrentSelectedIndex();
    session_.Move(board().Erase(at), at);
    UpdateAllBlockUI();
    SaveSudoku();
    if (auto* a = Reporter(analiticks)) a->EraserClick(ModeName());
}

// Undo selects the first cell whose notes changed. A board where no note changes records
// nothing.
void SudokuManager::AutoNotes() {
    if (blocks.size() != 81) return;
    const game::Board next = board().AutoNotes();
    const int movedOn = game::Board::FirstDifference(board(), next);
    if (movedOn < 0) return;
    session_.Move(next, movedOn);
    SaveSudoku();
    UpdateAllBlockUI();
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
    if (hints < 0 || !cell || !cell->canEdit()) return;
    if (cell->num() == cell->andNum()) return;
    if (!IsDigit(cell->andNum())) return;  // a broken record: no solution digit to give
    GameManager::Hints(hints - 1);
    if (auto* stats = Statistics::intance)
        stats->HintUsed(static_cast<int32_t>(GameManager::GameMode()));
    UpdateUI();
    if (auto* a = Reporter(analiticks)) a->HintClick(ModeName());
    const int32_t at = CurrentSelectedIndex();
    session_.Move(board().Hint(at, GameManager::AutoRemoveNotes()), at);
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

// ---- Undo and redo ----

Block* SudokuManager::CellAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < blocks.size() ? blocks[index] : nullptr;
}

void SudokuManager::SelectOnly(int32_t index) {
    DeSelectAll();
    if (Block* b = CellAt(index)) b->selected = true;
}

// Undo and redo select the cell the move was made on. A spent hint stays spent either way.
void SudokuManager::OnUndoAction() {
    const std::optional<int> movedOn = session_.Undo();
    if (!movedOn) return;
    SelectOnly(*movedOn);
    UpdateAllBlockUI();
    SaveSudoku();
    if (auto* a = Reporter(analiticks)) a->BackClick(ModeName());
}

// Redoing the move that filled the board finishes it.
void SudokuManager::OnRedoAction() {
    const std::optional<int> movedOn = session_.Redo();
    if (!movedOn) return;
    SelectOnly(*movedOn);
    UpdateAllBlockUI();
    SaveSudoku();
    if (IsGameCompleted()) Runtime::Get().scheduler().Start(this, ShowGameOverPopup());
}

// ---- Explained steps ----

// The cell undo selects is the step's first placement that was made, else its first cell that
// lost a candidate.
void SudokuManager::ApplyStep(const logic::Step& step, const logic::CandidateGrid& grid) {
    if (blocks.size() != 81) return;
    std::vector<game::CellDigit> placements, eliminations;
    for (const logic::Candidate& p : step.placements) placements.push_back({p.cell, p.digit});
    for (const logic::Candidate& e : step.eliminations) eliminations.push_back({e.cell, e.digit});
    std::array<uint16_t, 81> candidates{};
    for (int c = 0; c < 81; ++c) candidates[static_cast<size_t>(c)] = grid.Candidates(c);
    const game::Board next =
        board().ApplyStep(placements, eliminations, candidates, GameManager::AutoRemoveNotes());
    int movedOn = -1;
    for (const auto* list : {&placements, &eliminations})
        for (const game::CellDigit& c : *list)
            if (movedOn < 0 && game::Board::IsCell(c.cell) &&
                !(next.at(c.cell) == board().at(c.cell)))
                movedOn = c.cell;
    if (movedOn < 0) return;  // nothing of the step applies to this board
    session_.Move(next, movedOn);
    SelectOnly(movedOn);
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
    if (!blocks.empty())
        for (int d = 1; d <= 9; ++d) remaining[static_cast<size_t>(d)] = board().Remaining(d);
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
    return blocks.empty() || board().IsCompleted();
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
