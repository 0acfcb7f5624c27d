#include "app/scene/TutorialScene.h"

#include <string>

#include "analytics/Analiticks.h"
#include "app/scene/SceneRefs.h"
#include "app/scene/TutorialGuide.h"
#include "app/scene/UiKit.h"
#include "layout/Rotate.h"
#include "menus/MainMenu.h"
#include "menus/StepsController.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

namespace {
// A text card that does not catch the pointer, so the board and controls under it stay usable;
// the scheme gives it its background colour and its outline the light colour, so the page text
// (in the scheme's text colour) reads on it in the dark schemes too.
Image* SeeThroughCard(ThemeManager* themes, Element* e) {
    Image* card = UiKit::Panel(e, Color::Rgba8(0xff, 0xff, 0xff, 0xee), 24, true);
    card->raycastTarget = false;
    themes->BackgroundElements.push_back(card);
    themes->lowoutline.push_back(e->Get<Outline>());
    return card;
}
}  // namespace

void TutorialScene::Build(SceneRefs& refs) {
    StepsController* steps = refs.steps;
    Rotate* rotate = refs.rotate;
    Element* root = UiKit::Layer(refs.canvas, "tutorialPanel");
    steps->rootPage = root;
    refs.analiticks->tutorialPan = root;
    root->Add<TutorialGuide>();

    // The page texts on a card, one page shown at a time. The card fills the text's place in
    // portrait and its upper part in landscape, where the notes button sits below it.
    Element* text1 =
        UiKit::Place(root, "tutorialtxt1", {0.5f, 1}, {0.5f, 0.5f}, {0, -179}, {750, 370});
    rotate->tutorialtxt1 = text1;
    Element* card = UiKit::Layer(text1, "tutorialCard");
    SeeThroughCard(refs.themes, card);
    for (int i = 0; i < kPages; ++i) {
        Element* page = UiKit::Layer(card, "tutorialPage" + std::to_string(i));
        // The notes page keeps its right end for the two marks.
        const bool marks = i == 5;
        Element* text =
            UiKit::Span(page, "tutorialPage" + std::to_string(i) + "Text", {0, 0}, {1, 1},
                        {marks ? -75.0f : 0.0f, 0}, {marks ? -190.0f : -40.0f, -20});
        refs.themes->Text.push_back(
            UiKit::Localized(text, "tutorial_page" + std::to_string(i), 26, UiKit::kInk));
        steps->stepsObjects.push_back(page);
        if (i == 5) {  // the two notes to enter: 9 is marked by item 1, 1 by item 0
            for (int k = 0; k < 2; ++k) {
                Element* mark =
                    UiKit::Place(page, "hintItem" + std::to_string(k), {1, 0.5f}, {0.5f, 0.5f},
                                 {k == 0 ? -50.0f : -120.0f, 0}, {56, 56});
                refs.themes->AdvencadText.push_back(UiKit::Panel(mark, UiKit::kAccent, 28));
                refs.themes->BackgroundElements.push_back(
                    UiKit::Text(UiKit::Layer(mark, "hintItem" + std::to_string(k) + "Text"),
                                k == 0 ? "1" : "9", 34, UiKit::kPaper, TextAlign::Center, true));
                steps->hintItems.push_back(mark);
            }
        }
    }
    // The second text's place holds nothing of its own; the tables move it with the first.
    rotate->tutorialtxt2 =
        UiKit::Place(root, "tutorialtxt2", {0.5f, 1}, {0.5f, 1}, {0, -934}, {750, 109});

    // The row of the counter, the first page's button and the skip button: under the card in
    // portrait, between the controls and the pad in landscape (the scene's layout places it).
    Element* row =
        UiKit::Place(root, "tutorialControls", {0.5f, 1}, {0.5f, 0.5f}, {0, -320}, {730, 76});
    Element* counter = UiKit::Place(row, "stepCounter", {0, 0.5f}, {0, 0.5f}, {10, 0}, {190, 60});
    // A plain card without an outline, so that it disappears while it has nothing to show.
    Image* counterCard = UiKit::Panel(counter, Color::Rgba8(0xff, 0xff, 0xff, 0xee), 24);
    counterCard->raycastTarget = false;
    refs.themes->BackgroundElements.push_back(counterCard);
    Element* counterText = UiKit::Layer(counter, "currentStep");
    steps->currentStep = UiKit::Text(counterText, "", 28, UiKit::kInk, TextAlign::Center, true);
    refs.themes->Text.push_back(steps->currentStep);
    Button* next =
        UiKit::TextButton(row, "tutorialbtn", "next", {0.5f, 0.5f}, {0, 0}, {240, 70}, 30);
    refs.themes->btnmenus.push_back(next);
    next->onClick.AddListener([] {
        // The first level loads paused; closing the rules starts the play they explain.
        if (MainMenu* m = MainMenu::intance; m && GameManager::IsGamePause()) m->ResumeGame(false);
        if (StepsController* s = StepsController::Instance) s->NextStep();
    });
    rotate->tutorialbtn = next->element();
    // Wide enough for the longest language's caption ("Пропустить") with room at its ends.
    Button* skip =
        UiKit::TextButton(row, "skipButton", "skip", {1, 0.5f}, {-110, 0}, {200, 60}, 28);
    refs.themes->btnmenus.push_back(skip);
    skip->onClick.AddListener([] {
        if (StepsController* s = StepsController::Instance) s->SkippedTutorialButton();
    });
    steps->skipButton = skip->element();
}
