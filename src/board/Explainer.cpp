#include "board/Explainer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analytics/Analiticks.h"
#include "board/SudokuManager.h"
#include "board/SudokuManagerParts.h"
#include "logic/CandidateGrid.h"
#include "menus/LocalizationManager.h"
#include "prefs/GameManager.h"
#include "prefs/Statistics.h"

using namespace sudoku_manager_parts;

Explainer* Explainer::intance = nullptr;

namespace {

// How strongly a mark tints its cell: the area of stage one, the pattern's cells, and the cells
// that lose candidates. Light enough that the candidates drawn on them keep their contrast.
constexpr float kAreaTint = 0.14f;
constexpr float kAreaTintDetail = 0.07f;
constexpr float kPatternTint = 0.17f;
constexpr float kRemovalTint = 0.14f;

constexpr float kReasonTint = 0.3f;  // stronger than the selection's same-digit highlight
// The lines of a chain, in reference units: thickness, the gap left round each candidate's
// digit, and the length of a weak link's dashes and of the spaces between them.
constexpr float kLinkWidth = 4;
constexpr float kLinkGap = 11;
constexpr float kDash = 9;

// Colouring's second colour: an orange that holds its contrast on the cells of the scheme.
Color SecondColour(const Theme& theme) {
    const Color& paper = theme.boxNormalColor;
    const bool dark = 0.2126f * paper.r + 0.7152f * paper.g + 0.0722f * paper.b < 0.4f;
    return dark ? Color{1.0f, 0.69f, 0.38f, 1} : Color{0.66f, 0.31f, 0.0f, 1};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

std::string CellList(const std::vector<int>& cells) {
    if (cells.empty()) return "-";
    std::string out;
    for (int c : cells) out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}

}  // namespace

Explainer::Explainer() {
    intance = this;
}

Explainer::~Explainer() {
    if (intance == this) intance = nullptr;
}

std::string Explainer::Text(const std::string& key) const {
    const LocalizationManager* l = LocalizationManager::instance;
    return l ? l->GetLocalizedValue(key) : key;
}

std::vector<DataBlock> Explainer::Board() const {
    std::vector<DataBlock> out;
    if (const SudokuManager* sm = SudokuManager::intance)
        for (const Block* b : sm->blocks) out.push_back(b->DataBlock());
    return out;
}

std::vector<int> Explainer::AreaCells() const {
    if (shown_.kind != Explanation::Kind::Step)
        return shown_.cell >= 0 ? std::vector<int>{shown_.cell} : std::vector<int>{};
    if (shown_.step.houses.empty()) return shown_.step.cells;
    std::vector<int> out;
    for (int h : shown_.step.houses)
        for (int c : logic::Geometry::Cells()[static_cast<size_t>(h)])
            if (!Contains(out, c)) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

bool Explainer::Explain() {
    SudokuManager* sm = SudokuManager::intance;
    if (!sm || sm->blocks.size() != 81 || GameManager::IsGamePause()) return false;
    if (stage_ != 0 && Board() != board_) stage_ = 0;  // the board moved on since
    const bool step = shown_.kind == Explanation::Kind::Step;
    if (stage_ == 2 && step) {
        report_ = "3 " + shown_.Key() + " applied";
        Close();
        sm->ApplyStep(shown_.step, shown_.grid);
        return true;
    }
    if (stage_ == 1 && step) {
        Show(2);
        return true;
    }
    board_ = Board();
    shown_ = Explanation::Find(board_);
    reasons_ = shown_.Reasons();
    const int32_t mode = static_cast<int32_t>(GameManager::GameMode());
    if (auto* a = Analiticks::intance) a->ExplainUsed(ModeName(), shown_.Key());
    if (shown_.kind == Explanation::Kind::Step)
        if (auto* stats = Statistics::intance) stats->StepExplained(mode);
    Show(1);
    return true;
}

void Explainer::Close() {
    stage_ = 0;
    if (card) card->SetActive(false);
    if (SudokuManager* sm = SudokuManager::intance) sm->UpdateAllBlockUI();
}

void Explainer::Show(int stage) {
    stage_ = stage;
    const ExplainText words([this](const std::string& key) { return Text(key); },
                            GameManager::CompactNotation());
    const std::string sentence = stage == 1 ? words.Where(shown_) : words.Why(shown_);
    if (titleLabel) titleLabel->text = words.Title(shown_);
    if (textLabel) textLabel->text = sentence;
    const bool step = shown_.kind == Explanation::Kind::Step;
    if (actionButton) actionButton->element()->SetActive(step);
    if (actionLabel) actionLabel->text = Text(stage == 1 ? "explain_show" : "explain_apply");
    if (card) card->SetActive(true);

    std::string changes;
    if (stage == 2) {
        for (const logic::Candidate& p : shown_.step.placements)
            changes += (changes.empty() ? "" : ",") +
                       ("+" + std::to_string(p.digit) + "@" + std::to_string(p.cell));
        for (const logic::Candidate& e : shown_.step.eliminations)
            changes += (changes.empty() ? "" : ",") +
                       ("-" + std::to_string(e.digit) + "@" + std::to_string(e.cell));
        std::string why;
        for (const logic::Candidate& r : reasons_)
            why += (why.empty() ? "why=" : ",") + std::to_string(r.digit) + "@" +
                   std::to_string(r.cell);
        if (!why.empty()) changes += (changes.empty() ? "" : " ") + why;
    }
    const std::vector<int> cells = stage == 1 ? AreaCells() : shown_.step.cells;
    report_ = std::to_string(stage) + " " + shown_.Key() + " " + CellList(cells) +
              (changes.empty() ? "" : " " + changes) + " | " + sentence;
    if (SudokuManager* sm = SudokuManager::intance) sm->UpdateAllBlockUI();
}

void Explainer::Paint() {
    SudokuManager* sm = SudokuManager::intance;
    if (!sm) return;
    if (stage_ != 0 && Board() != board_) {
        stage_ = 0;  // a move, a load: what was shown no longer holds
        if (card) card->SetActive(false);
    }
    // The card waits under the pause: it shows again on resume.
    if (card && stage_ != 0) card->SetActive(!GameManager::IsGamePause());
    const std::vector<int> area = stage_ != 0 ? AreaCells() : std::vector<int>{};
    for (size_t i = 0; i < sm->blocks.size(); ++i)
        if (Block* b = sm->blocks[i]) PaintCell(b->element(), static_cast<int>(i), area);
    PaintLinks();
}

void Explainer::Update() {
    if (stage_ == 2 && !shown_.step.links.empty()) PaintLinks();
}

Element* Explainer::LinkElement(size_t i) {
    const std::string name = "explainLink" + std::to_string(i);
    if (Element* e = linkLayer->Find(name)) return e;
    Element* piece = linkLayer->AddChild(name);
    piece->pivot = {0.5f, 0.5f};
    piece->Add<Image>()->raycastTarget = false;
    return piece;
}

// Each link a line from one candidate's digit to the next one's: one bar for a strong link,
// dashes of about kDash with spaces as long for a weak one, each bar turned about its middle.
void Explainer::PaintLinks() {
    if (!linkLayer) return;
    const std::vector<logic::Link>& links = shown_.step.links;
    const bool show = stage_ == 2 && shown_.kind == Explanation::Kind::Step;
    SudokuManager* sm = SudokuManager::intance;
    const Color ink = Scheme().advancedNumCol;
    const auto centre = [&](const logic::Candidate& c) -> std::optional<Vec2> {
        if (!sm || c.cell < 0 || static_cast<size_t>(c.cell) >= sm->blocks.size()) return {};
        Element* cell = sm->blocks[static_cast<size_t>(c.cell)]->element();
        Element* note = cell ? cell->Find("explainNote" + std::to_string(c.digit)) : nullptr;
        if (!note) return {};
        return linkLayer->ScreenToLocal(note->ScreenRect().Center());
    };
    size_t pieces = 0;
    for (size_t i = 0; show && i < links.size(); ++i) {
        const auto a = centre(links[i].from), b = centre(links[i].to);
        if (!a || !b) continue;
        const float dx = b->x - a->x, dy = b->y - a->y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        const float gap = std::min(kLinkGap, distance / 4);  // two digits of one cell: closer
        const float length = distance - 2 * gap;
        if (length <= 0) continue;
        const Vec2 along{dx / distance, dy / distance};
        const Vec2 start{a->x + along.x * gap, a->y + along.y * gap};
        const size_t dashes =
            links[i].strong ? 1
                            : std::max<size_t>(2, static_cast<size_t>((length / kDash + 1) / 2));
        const float piece = links[i].strong ? length : length / static_cast<float>(2 * dashes - 1);
        for (size_t k = 0; k < dashes; ++k) {
            Element* bar = LinkElement(pieces++);
            const float mid = (2 * static_cast<float>(k) + 0.5f) * piece;
            bar->SetActive(true);
            bar->anchorMin = bar->anchorMax = linkLayer->pivot;
            bar->anchoredPosition = {start.x + along.x * mid, start.y + along.y * mid};
            bar->sizeDelta = {piece, kLinkWidth};
            bar->rotation.z = std::atan2(dy, dx) * 180 / 3.14159265f;
            bar->Get<Image>()->color = ink;
        }
    }
    for (size_t i = pieces;; ++i) {
        Element* extra = linkLayer->Find("explainLink" + std::to_string(i));
        if (!extra) break;
        extra->SetActive(false);
    }
}

void Explainer::PaintCell(Element* cell, int index, const std::vector<int>& area) {
    Element* mark = cell ? cell->Find(kMarkName) : nullptr;
    Element* notes = cell ? cell->Find(kNotesName) : nullptr;
    if (!mark) return;
    const Theme& theme = Scheme();
    const logic::Step& s = shown_.step;
    const bool step = shown_.kind == Explanation::Kind::Step;
    const bool mistake =
        shown_.kind == Explanation::Kind::WrongDigit || shown_.kind == Explanation::Kind::WrongNote;

    float tint = 0;
    Color tone = theme.advancedNumCol;
    bool ring = false;
    Color ringColour = theme.advancedNumCol;
    std::array<int, 9> shownNotes{};  // 0 none, 1 pattern, 2 removed, 3 second colour
    int placed = 0;                   // the digit the step writes here, shown in its place
    bool reasonDigit = false;         // the cell's digit is one of the step's reasons
    if (stage_ != 0 && mistake && index == shown_.cell) {
        ring = true;  // a ring alone: the wrong digit keeps the colour the board gives it
        ringColour = theme.wroungNumColor;
    } else if (stage_ == 1 && step && Contains(area, index)) {
        tint = kAreaTint;
    } else if (stage_ == 2 && step) {
        // A ring stays for a mistake and a digit the step writes; a wing's pivot is named by
        // its sentence instead, so that no ring looks like the selection's.
        if (Contains(area, index)) tint = kAreaTintDetail;
        if (Contains(s.cells, index)) tint = kPatternTint;
        for (size_t i = 0; i < s.candidates.size(); ++i) {
            const logic::Candidate& c = s.candidates[i];
            if (c.cell != index) continue;
            const bool second = i < s.colours.size() && s.colours[i] == 1;
            shownNotes[static_cast<size_t>(c.digit - 1)] = second ? 3 : 1;
            if (second) tone = SecondColour(theme);
        }
        // A placed digit that rules the step's others out: tinted, and drawn in the accent.
        for (const logic::Candidate& r : reasons_)
            if (r.cell == index && shown_.grid.Value(index) == r.digit) {
                tint = kReasonTint;
                reasonDigit = true;
            }
        for (const logic::Candidate& c : s.eliminations)
            if (c.cell == index) {
                // A colouring's false colour keeps its colour, so that both colours stay in
                // sight; the cell's red tint says it loses the digit.
                int& role = shownNotes[static_cast<size_t>(c.digit - 1)];
                const bool coloured = !s.colours.empty() && role != 0;
                if (!coloured) role = 2;
                if (tint < kPatternTint || coloured) {
                    tint = kRemovalTint;
                    tone = theme.wroungNumColor;
                }
            }
        for (const logic::Candidate& c : s.placements)
            if (c.cell == index) {
                shownNotes = {};
                placed = c.digit;
                ring = true;
            }
    }
    if (auto* img = mark->Get<Image>()) img->color = WithAlpha(tone, tint);
    for (const char* side : {"T", "B", "L", "R"})
        if (Element* bar = mark->Find(std::string(kMarkName) + side)) {
            bar->SetActive(ring);
            if (auto* img = bar->Get<Image>()) img->color = ringColour;
        }
    const bool anyNote =
        std::any_of(shownNotes.begin(), shownNotes.end(), [](int n) { return n != 0; });
    if (notes) notes->SetActive(anyNote);
    Block* b = cell->Get<Block>();
    // The step's candidates, or the digit it writes, stand in for the player's own notes.
    if ((anyNote || placed) && b && b->hintParent) b->hintParent->SetActive(false);
    if (placed && b && b->lbl) {
        b->lbl->text = std::to_string(placed);
        b->lbl->color = theme.advancedNumCol;
    }
    if (reasonDigit && b && b->lbl) b->lbl->color = theme.advancedNumCol;
    if (!anyNote || !notes) return;
    for (int d = 1; d <= 9; ++d) {
        Element* n = notes->Find("explainNote" + std::to_string(d));
        if (!n) continue;
        const int role = shownNotes[static_cast<size_t>(d - 1)];
        n->SetActive(role != 0);
        if (auto* l = n->Get<Label>())
            l->color = role == 2   ? theme.wroungNumColor
                       : role == 3 ? SecondColour(theme)
                                   : theme.advancedNumCol;
    }
}
