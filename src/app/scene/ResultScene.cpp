#include "app/scene/ResultScene.h"

#include <algorithm>
#include <string>

#include "app/scene/SceneRefs.h"
#include "app/scene/UiKit.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "layout/RotateLoading.h"
#include "session/NewFinishComponent.h"
#include "themes/ThemeManager.h"

namespace {

// The share link's text: this size holds kLinkChars characters of an address on its line.
constexpr float kLinkFontSize = 19;
constexpr float kLinkChars = 52;

// A full-screen result layer in the scheme's background, hidden until the result shows it,
// with its column: the title, the badge and the time one under another. The scene's layout
// places the column (over the rest in portrait, on the left in landscape) and the parts in it,
// the same in every panel, so that the panel that follows another keeps its badge and time
// where they were.
Element* ResultLayer(SceneRefs& refs, const char* name, const char* titleKey, Element** column) {
    Element* layer = UiKit::Layer(refs.canvas, name);
    refs.themes->BackgroundElements.push_back(UiKit::Panel(layer, UiKit::kPaper, 0));
    refs.themes->BackgroundElements.push_back(UiKit::Bleed(layer, UiKit::kPaper));
    *column = UiKit::Layer(layer, std::string(name) + "Column");
    Element* title = UiKit::Place(*column, std::string(name) + "Title", {0.5f, 1}, {0.5f, 0.5f},
                                  {0, -40}, {600, 80});
    refs.themes->AdvencadText.push_back(
        UiKit::Localized(title, titleKey, 52, UiKit::kAccent, TextAlign::Center, true));
    layer->SetActive(false);
    return layer;
}

// A line of text centred in the column (a subtitle, the caption over the time).
Label* ColumnLine(SceneRefs& refs, Element* column, const std::string& name, const char* key,
                  float y, float size, bool bold) {
    Element* e = UiKit::Place(column, name, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {600, 48});
    Label* l = key ? UiKit::Localized(e, key, size, UiKit::kMuted, TextAlign::Center, bold)
                   : UiKit::Text(e, "", size, UiKit::kMuted, TextAlign::Center, bold);
    refs.themes->Text.push_back(l);
    return l;
}

// The time the level took, large, under its caption "<name>Caption".
Label* TimeTaken(SceneRefs& refs, Element* column, const std::string& name) {
    ColumnLine(refs, column, name + "Caption", "your_time", -410, 30, false);
    Element* value = UiKit::Place(column, name, {0.5f, 1}, {0.5f, 0.5f}, {0, -485}, {600, 100});
    Label* l = UiKit::Text(value, "", 80, UiKit::kInk, TextAlign::Center, true);
    refs.themes->Text.push_back(l);
    return l;
}

// A row of the record card: the caption on the left, the value "<name>" on the right, clear of
// the sign the difference row has at its right end.
Label* CardRow(SceneRefs& refs, Element* card, const std::string& name, const char* key, float y) {
    Element* row = UiKit::Place(card, name + "Row", {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {500, 64});
    Element* caption = UiKit::Place(row, name + "Caption", {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 64});
    refs.themes->Text.push_back(
        UiKit::Localized(caption, key, 30, UiKit::kMuted, TextAlign::MiddleLeft));
    Element* value = UiKit::Place(row, name, {1, 0.5f}, {1, 0.5f}, {-48, 0}, {200, 64});
    Label* l = UiKit::Text(value, "", 34, UiKit::kInk, TextAlign::MiddleRight, true);
    refs.themes->Text.push_back(l);
    return l;
}

// The picture of a badge, "<name>": the middle half of its disc, in a dark ink that reads on
// the gold; the scheme gives it its picture (drawn at the sprites' size, so it stays sharp).
Image* BadgeIcon(Element* disc, const std::string& name) {
    Element* e = UiKit::Span(disc, name, {0.25f, 0.25f}, {0.75f, 0.75f});
    auto* img = e->Add<Image>();
    img->color = Color::Rgba8(0x3e, 0x27, 0x23);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// The badge of a panel: a gold disc, the same in every scheme (the scene's layout sizes it),
// with its picture "<name>Icon".
Image* Badge(Element* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position) {
    Element* e = UiKit::Place(parent, name, anchor, pivot, position, {200, 200});
    UiKit::Panel(e, Color::Rgba8(0xff, 0xc1, 0x07), 100)->raycastTarget = false;
    return BadgeIcon(e, std::string(name) + "Icon");
}

// A full-size parent of one part the orientation tables place, so that the scene's layout can
// move the part with the rest of its column without touching the tables' values.
Element* Slot(Element* parent, const std::string& part) {
    return UiKit::Layer(parent, part + "Slot");
}

// A waiting screen of the new-game sequence: the window dimmed in plain black as behind the
// new-game sheet (a tinted veil turns the dark schemes muddy), and on it a card in the scheme's
// background with a turning ring in its accent over "Loading…" in its text colour.
Element* WaitingPanel(SceneRefs& refs, const std::string& name, const std::string& spinnerName) {
    ThemeManager* themes = refs.themes;
    Element* layer = UiKit::Layer(refs.canvas, name);
    UiKit::Bleed(layer, UiKit::kDim);
    Element* card =
        UiKit::Place(layer, name + "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 230});
    themes->BackgroundElements.push_back(UiKit::Panel(card, UiKit::kPaper, 28, true));
    themes->lowoutline.push_back(card->Get<Outline>());  // its edge on the dimmed dark schemes
    Element* spinner =
        UiKit::Place(card, spinnerName, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {96, 96});
    Image* ring = UiKit::Panel(spinner, UiKit::kAccent, 0);
    ring->sprite = "sprites/spinner";
    ring->raycastTarget = false;
    themes->AdvencadText.push_back(ring);
    spinner->Add<RotateLoading>();
    Element* caption =
        UiKit::Place(card, name + "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -65}, {300, 50});
    // In the accent, the ad text's colour of every scheme (the ad panel's caption is the
    // scheme's ad text label).
    Label* text =
        UiKit::Localized(caption, "loading_ad", 30, UiKit::kAccent, TextAlign::Center, true);
    if (name == "appodealPanel")
        themes->txtadd = text;
    else
        themes->AdvencadText.push_back(text);
    layer->SetActive(false);
    return layer;
}

}  // namespace

void ResultScene::Build(SceneRefs& refs) {
    BuildFinishPanel(refs);
    BuildNewRecord(refs);
    BuildNewFinal(refs);
    BuildAdPanels(refs);
}

// A finished level that beat no best time: the mode under the title, the badge, the time.
void ResultScene::BuildFinishPanel(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    Element* column = nullptr;
    Element* panel = ResultLayer(refs, "FinishPanel", "level_completed", &column);
    board->FinishPanel = panel;
    board->modeLbl = ColumnLine(refs, column, "modeLbl", nullptr, -110, 30, true);
    refs.themes->done1 = Badge(column, "done1", {0.5f, 1}, {0.5f, 0.5f}, {0, -274.5f});
    board->timeLbl = TimeTaken(refs, column, "timeLbl");
}

// A new best time: the column as above, and a card with the best time, the one before and the
// difference with its sign (the scene's layout picks the sign's picture and colour).
void ResultScene::BuildNewRecord(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    Element* column = nullptr;
    Element* panel = ResultLayer(refs, "newrecord", "new_record", &column);
    board->newrecord = panel;
    refs.themes->done2 = Badge(column, "done2", {0.5f, 1}, {0.5f, 0.5f}, {0, -274.5f});
    board->timeLb2 = TimeTaken(refs, column, "timeLb2");

    Element* card =
        UiKit::Place(panel, "newrecordCard", {0.5f, 1}, {0.5f, 0.5f}, {0, -765}, {580, 240});
    refs.themes->lightColorElements.push_back(UiKit::Panel(card, UiKit::kEdge, 24));
    board->bestTimeLbl = CardRow(refs, card, "bestTimeLbl", "best_time", -50);
    board->PreviousScore = CardRow(refs, card, "PreviousScore", "previous_best", -120);
    board->DeltaFinal = CardRow(refs, card, "DeltaFinal", "difference", -190);
    Element* deltaRow = card->Find("DeltaFinalRow");
    Element* deltaMark =
        UiKit::Place(deltaRow, "DeltaImage", {1, 0.5f}, {1, 0.5f}, {0, 0}, {36, 36});
    board->DeltaImage = deltaMark->Add<Image>();
    board->DeltaImage->color = UiKit::kMuted;
    board->DeltaImage->preserveAspect = true;
    board->DeltaImage->raycastTarget = false;
    board->Green = Color::Rgba8(0x2e, 0x7d, 0x32);
    board->Red = Color::Rgba8(0xb7, 0x1c, 0x1c);
}

// The last panel: the column with the training progress, the badge (a trophy after a new best
// time, the ribbon otherwise), the record line and the time; the share text, the link field
// with its copy button and the next-level button under it in portrait, right of it in
// landscape. The orientation tables place the badge's square, the text, the field and the
// button, each in a slot of its own that the scene's layout moves.
void ResultScene::BuildNewFinal(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    ThemeManager* themes = refs.themes;
    Rotate* rotate = refs.rotate;
    Element* column = nullptr;
    Element* panel = ResultLayer(refs, "NewFinal", "well_done", &column);
    board->NewFinal = panel;

    Label* progressLabel = ColumnLine(refs, column, "trainingProgress", nullptr, -110, 30, true);
    column->Find("trainingProgress")->Add<NewFinishComponent>()->CompletedText = progressLabel;

    // The square's top edge is where the badges of the other panels start.
    Element* done = UiKit::Place(Slot(column, "finishdone"), "finishdone", {0.5f, 1}, {0.5f, 0.5f},
                                 {0, -323}, {297, 297});
    rotate->finishdone = done;
    themes->done4 = Badge(done, "finishdonePicture", {0.5f, 1}, {0.5f, 1}, {0, 0});
    themes->done5 = BadgeIcon(done->Find("finishdonePicture"), "finishdoneRecord");
    themes->done5->element()->SetActive(false);
    Element* best =
        UiKit::Place(done, "BestTime", {0.5f, 1}, {0.5f, 0.5f}, {0, -235.5f}, {600, 48});
    themes->donetxt2 =
        UiKit::Localized(best, "new_record", 32, UiKit::kInk, TextAlign::Center, true);
    board->BestTime = best;
    Element* well =
        UiKit::Place(done, "WellDone", {0.5f, 1}, {0.5f, 0.5f}, {0, -235.5f}, {600, 48});
    // Without a record the title already says well done: the line names the time instead, as
    // the caption over the time on the other panels.
    themes->Text.push_back(
        UiKit::Localized(well, "your_time", 30, UiKit::kInk, TextAlign::Center, false));
    board->WellDone = well;
    best->SetActive(false);
    well->SetActive(false);
    Element* score =
        UiKit::Place(done, "ScoreFinal", {0.5f, 1}, {0.5f, 0.5f}, {0, -310.5f}, {600, 100});
    board->ScoreFinal = UiKit::Text(score, "", 80, UiKit::kInk, TextAlign::Center, true);
    themes->donetxt = board->ScoreFinal;

    Element* text = UiKit::Place(Slot(panel, "finishtext"), "finishtext", {0.5f, 1}, {0.5f, 0.5f},
                                 {0, -543.2f}, {628, 66});
    themes->Text.push_back(UiKit::Localized(text, "share_level", 30, UiKit::kInk));
    rotate->finishtext = text;

    Element* field = UiKit::Place(Slot(panel, "finishinputfield"), "finishinputfield", {0.5f, 1},
                                  {0.5f, 0.5f}, {0, -674}, {628, 83});
    UiKit::Panel(field, UiKit::kPaper, 18);
    field->Add<Outline>();
    auto* input = field->Add<TextInput>();
    input->readOnly = true;
    board->inputField = input;
    themes->inputField = input;
    rotate->finishinputfield = field;
    Element* linkText =
        UiKit::Place(field, "shareLinkText", {0, 0.5f}, {0, 0.5f}, {20, 0}, {510, 70});
    // One line, the whole address (the field scrolls nothing) beside the copy button, which
    // copies it whole: shown without its scheme, as browsers show addresses, and smaller for a
    // long one (a build's base of more than the default's 28 characters, a level of 5 digits).
    Label* linkLabel = UiKit::Text(linkText, "", kLinkFontSize, UiKit::kInk, TextAlign::MiddleLeft);
    themes->Text.push_back(linkLabel);
    // A result without a level of its own has no link: neither the field nor its caption show.
    input->onValueChanged.AddListener([linkLabel, field, text](const std::string& t) {
        const size_t scheme = t.find("://");
        linkLabel->text = scheme == std::string::npos ? t : t.substr(scheme + 3);
        const float chars = static_cast<float>(linkLabel->text.size());
        linkLabel->fontSize = std::min(kLinkFontSize, kLinkFontSize * kLinkChars / chars);
        field->SetActive(!t.empty());
        text->SetActive(!t.empty());
    });
    field->SetActive(false);
    text->SetActive(false);
    // The copy button: the copy picture on the accent, in the background colour.
    Button* copy = UiKit::TextButton(field, "copy", "", {1, 0.5f}, {-42, 0}, {68, 68});
    themes->copy = copy;
    Image* copyIcon = UiKit::Icon(copy->element(), "copyPicture", UiKit::kPaper, 16);
    copyIcon->sprite = "sprites/copy";
    themes->BackgroundElements.push_back(copyIcon);
    copy->onClick.AddListener([] {
        if (SudokuManager* b = SudokuManager::intance) b->copy();
    });

    Element* next = UiKit::Span(Slot(panel, "finishnewgame"), "finishnewgame", {0, 0}, {1, 0},
                                {0, 200}, {0, 120});
    rotate->finishnewgame = next;
    Button* nextBtn = UiKit::TextButton(next, "finishNewGameButton", "next_level", {0.5f, 0.5f},
                                        {0, 0}, {480, 100}, 34);
    themes->finishicon = UiKit::LeadingIcon(nextBtn, 56);
    themes->btnmenus.push_back(nextBtn);
    nextBtn->onClick.AddListener([] {
        if (SudokuManager* b = SudokuManager::intance) {
            b->finishnewgameclick();
            b->vLoadNewGame();
        }
    });
}

void ResultScene::BuildAdPanels(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    board->LoadedAds = WaitingPanel(refs, "LoadedAds", "loadingSpinner");
    board->appodealPanel = WaitingPanel(refs, "appodealPanel", "appodealPanelSpinner");
}
