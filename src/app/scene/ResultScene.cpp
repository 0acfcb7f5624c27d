#include "app/scene/ResultScene.h"

#include "app/scene/SceneRefs.h"
#include "app/scene/UiKit.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "layout/RotateLoading.h"
#include "session/NewFinishComponent.h"
#include "themes/ThemeManager.h"

namespace {

// A full-screen result layer in the scheme's background, hidden until the result shows it.
Element* ResultLayer(SceneRefs& refs, const char* name, const char* titleKey) {
    Element* layer = UiKit::Layer(refs.canvas, name);
    refs.themes->BackgroundElements.push_back(UiKit::Panel(layer, UiKit::kPaper, 0));
    refs.themes->BackgroundElements.push_back(UiKit::Bleed(layer, UiKit::kPaper));
    Element* title =
        UiKit::Place(layer, std::string(name) + "Title", {0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 80});
    refs.themes->AdvencadText.push_back(
        UiKit::Localized(title, titleKey, 52, UiKit::kAccent, TextAlign::Center, true));
    layer->SetActive(false);
    return layer;
}

// A caption and a value label on one line, `y` from the top of `parent`.
Label* ValueRow(SceneRefs& refs, Element* parent, const std::string& name, const char* key,
                float y) {
    Element* caption =
        UiKit::Place(parent, name + "Caption", {0.5f, 1}, {1, 0.5f}, {-10, y}, {320, 56});
    refs.themes->Text.push_back(
        UiKit::Localized(caption, key, 32, UiKit::kMuted, TextAlign::MiddleRight));
    Element* value = UiKit::Place(parent, name, {0.5f, 1}, {0, 0.5f}, {10, y}, {320, 56});
    Label* l = UiKit::Text(value, "", 36, UiKit::kInk, TextAlign::MiddleLeft, true);
    refs.themes->Text.push_back(l);
    return l;
}

// A round mark that the scheme gives a picture.
Image* Mark(Element* parent, const char* name, Vec2 position, float side) {
    Element* e = UiKit::Place(parent, name, {0.5f, 1}, {0.5f, 0.5f}, position, {side, side});
    return UiKit::Panel(e, Color::Rgba8(0xff, 0xc1, 0x07), side / 2);
}

}  // namespace

void ResultScene::Build(SceneRefs& refs) {
    BuildFinishPanel(refs);
    BuildNewRecord(refs);
    BuildNewFinal(refs);
    BuildAdPanels(refs);
}

void ResultScene::BuildFinishPanel(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    Element* panel = ResultLayer(refs, "FinishPanel", "level_completed");
    board->FinishPanel = panel;
    refs.themes->done1 = Mark(panel, "done1", {0, -260}, 160);
    board->modeLbl = ValueRow(refs, panel, "modeLbl", "mode", -400);
    board->timeLbl = ValueRow(refs, panel, "timeLbl", "your_time", -470);
}

void ResultScene::BuildNewRecord(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    Element* panel = ResultLayer(refs, "newrecord", "new_record");
    board->newrecord = panel;
    refs.themes->done2 = Mark(panel, "done2", {0, -260}, 160);
    board->timeLb2 = ValueRow(refs, panel, "timeLb2", "your_time", -400);
    board->bestTimeLbl = ValueRow(refs, panel, "bestTimeLbl", "best_time", -470);
    board->PreviousScore = ValueRow(refs, panel, "PreviousScore", "previous_best", -540);
    board->DeltaFinal = ValueRow(refs, panel, "DeltaFinal", "difference", -610);
    Element* deltaMark =
        UiKit::Place(panel, "DeltaImage", {0.5f, 1}, {0.5f, 0.5f}, {300, -610}, {28, 28});
    board->DeltaImage = UiKit::Panel(deltaMark, UiKit::kMuted, 14);
    board->Green = Color::Rgba8(0x43, 0xa0, 0x47);
    board->Red = Color::Rgba8(0xe5, 0x39, 0x35);
}

// The last panel: the orientation tables place its four parts (badge, text, link field, button).
void ResultScene::BuildNewFinal(SceneRefs& refs) {
    SudokuManager* board = refs.board;
    ThemeManager* themes = refs.themes;
    Rotate* rotate = refs.rotate;
    Element* panel = ResultLayer(refs, "NewFinal", "well_done");
    board->NewFinal = panel;

    Element* done =
        UiKit::Place(panel, "finishdone", {0.5f, 1}, {0.5f, 0.5f}, {0, -323}, {297, 297});
    rotate->finishdone = done;
    // The badge in the upper part of its square, the record line and the time under it, so
    // that the texts stand on the panel's background and not on the picture.
    Element* picture =
        UiKit::Place(done, "finishdonePicture", {0.5f, 1}, {0.5f, 1}, {0, 0}, {180, 180});
    themes->done4 = UiKit::Panel(picture, Color::Rgba8(0xff, 0xc1, 0x07), 90);
    themes->done5 = nullptr;
    Element* score = UiKit::Place(done, "ScoreFinal", {0.5f, 0}, {0.5f, 0.5f}, {0, 30}, {280, 60});
    board->ScoreFinal = UiKit::Text(score, "", 46, UiKit::kInk, TextAlign::Center, true);
    themes->donetxt = board->ScoreFinal;
    Element* best = UiKit::Place(done, "BestTime", {0.5f, 0}, {0.5f, 0.5f}, {0, 84}, {280, 44});
    themes->donetxt2 =
        UiKit::Localized(best, "new_record", 30, UiKit::kInk, TextAlign::Center, true);
    board->BestTime = best;
    Element* well = UiKit::Place(done, "WellDone", {0.5f, 0}, {0.5f, 0.5f}, {0, 84}, {280, 44});
    themes->Text.push_back(
        UiKit::Localized(well, "well_done", 30, UiKit::kInk, TextAlign::Center, true));
    board->WellDone = well;
    best->SetActive(false);
    well->SetActive(false);
    Element* progress =
        UiKit::Place(panel, "trainingProgress", {0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {600, 44});
    Label* progressLabel = UiKit::Text(progress, "", 30, UiKit::kMuted, TextAlign::Center);
    themes->Text.push_back(progressLabel);
    progress->Add<NewFinishComponent>()->CompletedText = progressLabel;

    Element* text =
        UiKit::Place(panel, "finishtext", {0.5f, 1}, {0.5f, 0.5f}, {0, -543.2f}, {628, 66});
    themes->Text.push_back(UiKit::Localized(text, "share_level", 30, UiKit::kInk));
    rotate->finishtext = text;

    Element* field =
        UiKit::Place(panel, "finishinputfield", {0.5f, 1}, {0.5f, 0.5f}, {0, -674}, {628, 83});
    UiKit::Panel(field, UiKit::kPaper, 16);
    field->Add<Outline>();
    auto* input = field->Add<TextInput>();
    input->readOnly = true;
    board->inputField = input;
    themes->inputField = input;
    rotate->finishinputfield = field;
    Element* linkText =
        UiKit::Place(field, "shareLinkText", {0, 0.5f}, {0, 0.5f}, {16, 0}, {440, 70});
    // One line, small enough for the whole address (the field scrolls nothing).
    Label* linkLabel = UiKit::Text(linkText, "", 17, UiKit::kInk, TextAlign::MiddleLeft);
    themes->Text.push_back(linkLabel);
    input->onValueChanged.AddListener([linkLabel](const std::string& t) { linkLabel->text = t; });
    Button* copy =
        UiKit::TextButton(field, "copy", "copy_link", {1, 0.5f}, {-80, 0}, {150, 64}, 22);
    themes->copy = copy;
    // Its caption in the background colour, readable on the accent plate the scheme gives it.
    if (Label* caption = UiKit::CaptionOf(copy)) themes->BackgroundElements.push_back(caption);
    copy->onClick.AddListener([] {
        if (SudokuManager* b = SudokuManager::intance) b->copy();
    });

    Element* next = UiKit::Span(panel, "finishnewgame", {0, 0}, {1, 0}, {0, 200}, {0, 120});
    rotate->finishnewgame = next;
    Button* nextBtn = UiKit::TextButton(next, "finishNewGameButton", "next_level", {0.5f, 0.5f},
                                        {0, 0}, {440, 100}, 34);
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
    // The two waiting screens veil the whole window in plain black (a tinted veil turns the
    // dark schemes muddy); the spinner is the circular arrow turning.
    const Color veil = Color::Rgba8(0, 0, 0, 0xb3);
    Element* loading = UiKit::Layer(refs.canvas, "LoadedAds");
    UiKit::Bleed(loading, veil);
    Element* caption =
        UiKit::Place(loading, "LoadedAdsText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {600, 60});
    UiKit::Localized(caption, "loading_ad", 34, UiKit::kPaper, TextAlign::Center, true);
    Element* spinner =
        UiKit::Place(loading, "loadingSpinner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {90, 90});
    UiKit::Panel(spinner, UiKit::kPaper, 0)->sprite = "sprites/restart";
    spinner->Add<RotateLoading>();
    loading->SetActive(false);
    board->LoadedAds = loading;

    Element* ad = UiKit::Layer(refs.canvas, "appodealPanel");
    UiKit::Bleed(ad, veil);
    Element* adText =
        UiKit::Place(ad, "appodealPanelText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60});
    UiKit::Localized(adText, "loading_ad", 34, UiKit::kPaper, TextAlign::Center, true);
    ad->SetActive(false);
    board->appodealPanel = ad;
}
