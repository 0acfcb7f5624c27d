#include "app/scene/ExplainScene.h"

#include <string>

#include "app/scene/SceneRefs.h"
#include "app/scene/UiKit.h"
#include "board/Explainer.h"
#include "platform/LongPress.h"
#include "themes/ThemeManager.h"

namespace {

Explainer* Explain() {
    return Explainer::intance;
}

}  // namespace

void ExplainScene::Build(SceneRefs& refs) {
    BuildButton(refs);
    BuildCard(refs);
    BuildLinks(refs);
}

// A chain's lines lie over the cells on the box lines' rectangle, which the scene's layout
// keeps on the board in both orientations; they let taps through.
void ExplainScene::BuildLinks(SceneRefs& refs) {
    Element* lines = refs.canvas->Find("boxLines");
    if (!lines) return;
    refs.explainer->linkLayer = UiKit::Layer(lines, "explainLinks");
}

// Beside the hint in the top bar: the magnifier over its caption. The scene's layout places
// it and the other parts of the bar.
void ExplainScene::BuildButton(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    Element* bar = refs.canvas->Find("topBar");
    Element* hint = bar ? bar->Find("hintButton") : nullptr;
    if (!bar || !hint) return;
    Element* button =
        UiKit::Place(bar, "explainButton", {1, 0.5f}, {0.5f, 0.5f}, {-233, 0}, {130, 84});
    themes->lightColorElements.push_back(UiKit::Panel(button, UiKit::kPaper, 20, true));
    themes->lowoutline.push_back(button->Get<Outline>());
    button->Add<Button>()->onClick.AddListener([] {
        if (Explainer* e = Explain()) e->Explain();
    });
    Element* icon = UiKit::Place(button, "explainIcon", {0.5f, 1}, {0.5f, 1}, {0, -8}, {38, 38});
    Image* picture = UiKit::Icon(icon, "explainIconPicture", UiKit::kAccent, 0);
    picture->sprite = "sprites/explain";  // the same drawing in every scheme
    themes->AdvencadText.push_back(picture);
    Element* caption =
        UiKit::Place(button, "explainCaption", {0.5f, 0}, {0.5f, 0}, {0, 6}, {124, 32});
    themes->Text.push_back(
        UiKit::Localized(caption, "explain", 21, UiKit::kInk, TextAlign::Center, true));
    // On a touch screen, holding the hint explains too; letting go then takes no hint.
    hint->Add<LongPress>()->onLongPress.AddListener([] {
        if (Explainer* e = Explain()) e->Explain();
    });
}

// The card: the title (the technique's name), a close button, the sentence, and the button of
// the next stage (Show, Apply) for a step.
void ExplainScene::BuildCard(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    Explainer* explainer = refs.explainer;
    Element* card =
        UiKit::Place(refs.canvas, "explainCard", {0.5f, 0}, {0.5f, 0.5f}, {0, 1000}, {718, 190});
    themes->BackgroundElements.push_back(UiKit::Panel(card, UiKit::kPaper, 24, true));
    themes->lowoutline.push_back(card->Get<Outline>());
    Element* title = UiKit::Place(card, "explainTitle", {0, 1}, {0, 1}, {24, -12}, {520, 44});
    explainer->titleLabel = UiKit::Text(title, "", 28, UiKit::kInk, TextAlign::MiddleLeft, true);
    themes->Text.push_back(explainer->titleLabel);
    Button* close = UiKit::IconButton(card, "explainClose", "", {1, 1}, {-36, -36}, 52);
    themes->lightColorElements.push_back(close->element()->Get<Image>());
    Image* cross = UiKit::Icon(close->element(), "explainCloseIcon", UiKit::kAccent, 14);
    themes->iconx.push_back(cross);
    themes->AdvencadText.push_back(cross);
    close->onClick.AddListener([] {
        if (Explainer* e = Explain()) e->Close();
    });
    Element* text = UiKit::Place(card, "explainText", {0, 1}, {0, 1}, {24, -58}, {520, 116});
    explainer->textLabel = UiKit::Text(text, "", 23, UiKit::kInk, TextAlign::UpperLeft);
    themes->Text.push_back(explainer->textLabel);
    Button* action =
        UiKit::TextButton(card, "explainAction", "explain_show", {1, 0}, {-100, 46}, {164, 60}, 26);
    themes->btnmenus.push_back(action);
    action->onClick.AddListener([] {
        if (Explainer* e = Explain()) e->Explain();
    });
    explainer->actionButton = action;
    explainer->actionLabel = UiKit::CaptionOf(action);
    explainer->card = card;
    card->SetActive(false);
}

void ExplainScene::AddCellMark(Element* cell) {
    Element* mark = UiKit::Layer(cell, Explainer::kMarkName);
    auto* tint = mark->Add<Image>();
    tint->color = Color{0, 0, 0, 0};
    tint->raycastTarget = false;
    // The ring: two corner brackets, the upper left and the lower right, each of two bars
    // along the edges from the corner, so that it never reads as the selection's ring (a
    // whole square, in the accent) on the same cell or beside it.
    constexpr float kRing = 6, kArm = 0.42f;
    struct Bar {
        const char* side;
        Vec2 min, max, size;
    };
    for (const Bar& b :
         {Bar{"T", {0, 1}, {kArm, 1}, {0, kRing}}, Bar{"L", {0, 1 - kArm}, {0, 1}, {kRing, 0}},
          Bar{"B", {1 - kArm, 0}, {1, 0}, {0, kRing}}, Bar{"R", {1, 0}, {1, kArm}, {kRing, 0}}}) {
        Element* bar = UiKit::Span(mark, std::string(Explainer::kMarkName) + b.side, b.min, b.max,
                                   {0, 0}, b.size);
        bar->pivot = {b.min.x == b.max.x ? b.min.x : 0.5f, b.min.y == b.max.y ? b.min.y : 0.5f};
        auto* ink = bar->Add<Image>();
        ink->raycastTarget = false;
        bar->SetActive(false);
    }
}

// Nine labels where the notes sit, tagged as the notes are, so that the orientation tables and
// the scene's layout place and size them alike.
void ExplainScene::AddCellNotes(Element* cell) {
    Element* notes = UiKit::Layer(cell, Explainer::kNotesName);
    for (int d = 1; d <= 9; ++d) {
        Element* n =
            UiKit::Place(notes, "explainNote" + std::to_string(d), {0, 1}, {0.5f, 0.5f},
                         {10.0f + 30 * ((d - 1) % 3), -12.0f - 29 * ((d - 1) / 3)}, {30, 30});
        n->tags.push_back("HintSize" + std::to_string(d));
        UiKit::Text(n, std::to_string(d), 22, UiKit::kAccent, TextAlign::Center, true);
        n->SetActive(false);
    }
    notes->SetActive(false);
}
