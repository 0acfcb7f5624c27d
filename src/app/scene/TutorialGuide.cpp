#include "app/scene/TutorialGuide.h"

#include "board/SudokuManager.h"
#include "menus/StepsController.h"
#include "platform/ISettingsStore.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

namespace {
bool TutorialDone() {
    const ISettingsStore* store = Runtime::Get().services.store;
    return store && store->HasKey(StepsController::kTutorialKey);
}

// The pages and the action each waits for (page 0 has its own button, page 5 counts notes).
// Page 6 still takes the notes step's second digit (which reports, but does not advance).
enum class Expect { Nothing, Selection, Digit, NotesOn, Notes, NotesOrSelection, Hint, Scheme };
Expect ExpectedOn(int32_t page) {
    switch (page) {
        case 1:
            return Expect::Selection;
        case 2:
            return Expect::Digit;
        case 3:
            return Expect::Selection;
        case 4:
            return Expect::NotesOn;
        case 5:
            return Expect::Notes;
        case 6:
            return Expect::NotesOrSelection;
        case 7:
            return Expect::Hint;
        case 8:
            return Expect::Scheme;
        default:
            return Expect::Nothing;
    }
}
}  // namespace

void TutorialGuide::Start() {
    if (StepsController* steps = StepsController::Instance; steps && !TutorialDone())
        steps->OpenTutorial();
}

bool TutorialGuide::Running() const {
    const StepsController* steps = StepsController::Instance;
    return steps && steps->rootPage && steps->rootPage->ActiveInHierarchy() && !TutorialDone() &&
           SudokuManager::intance && SudokuManager::intance->blocks.size() == 81;
}

TutorialGuide::Snapshot TutorialGuide::Take(int32_t page) {
    Snapshot s;
    s.page = page;
    const SudokuManager* board = SudokuManager::intance;
    for (size_t i = 0; i < 81; ++i) {
        const Block* b = board->blocks[i];
        if (b->selected && s.selected < 0) s.selected = static_cast<int32_t>(i);
        s.nums[i] = b->num();
        s.notes[i] = b->hintNum();
    }
    s.pencil = board->PencilOn;
    s.paused = GameManager::IsGamePause();
    s.hints = GameManager::Hints();
    if (const ThemeManager* t = ThemeManager::intance) s.scheme = t->SelectedToggle();
    return s;
}

void TutorialGuide::Update() {
    if (!Running()) {
        last_.page = -1;
        return;
    }
    StepsController* steps = StepsController::Instance;
    // The first page's button closes the rules; the later pages wait for the play itself.
    // Every level loads paused, the first one too: then the pause card's Resume is the first
    // page's step (the page says so), and the page's own button would be a second one.
    const bool paused = GameManager::IsGamePause();
    if (Element* next = element()->scene()->Find("tutorialbtn"))
        next->SetActive(steps->index == 0 && !paused);
    // The counter's card shows once there is a step to count.
    if (steps->currentStep && steps->currentStep->element()->parent())
        if (auto* card = steps->currentStep->element()->parent()->Get<Image>())
            card->color.a = steps->currentStep->text.empty() ? 0.0f : 0.93f;
    const Snapshot now = Take(steps->index);
    if (now.page == 0 && last_.page == 0 && last_.paused && !now.paused) {  // resumed: begin
        steps->NextStep();
        last_ = Take(steps->index);
        return;
    }
    if (last_.page != now.page) {  // a new page: what counts is what happens from here on
        last_ = now;
        return;
    }
    bool advance = false;
    switch (ExpectedOn(now.page)) {
        case Expect::Selection:
            advance = now.selected >= 0 && now.selected != last_.selected;
            break;
        case Expect::Digit:
            advance = now.nums != last_.nums;
            break;
        case Expect::NotesOn:
            advance = now.pencil && !last_.pencil;
            break;
        case Expect::Hint:
            advance = now.hints < last_.hints || now.nums != last_.nums;
            break;
        case Expect::Scheme:
            advance = now.scheme != last_.scheme;
            break;
        case Expect::Notes:
        case Expect::NotesOrSelection:
            // Each note the player flips is one entry of the notes step, by its digit.
            for (size_t i = 0; i < 81; ++i)
                for (int d = 0; d < 9; ++d)
                    if (now.notes[i][d] != last_.notes[i][d]) steps->NextSequence(d + 1);
            if (ExpectedOn(now.page) == Expect::NotesOrSelection)
                advance =
                    steps->index == now.page && now.selected >= 0 && now.selected != last_.selected;
            break;
        case Expect::Nothing:
            break;
    }
    if (advance) steps->NextStep();
    last_ = Take(steps->index);
}
