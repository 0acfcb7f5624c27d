#include "app/scene/SceneLayout.h"

#include "analytics/Analiticks.h"
#include "layout/Rotate.h"
#include "platform/Runtime.h"

namespace {
bool Landscape() {
    const ScreenOrientation o = Runtime::Get().scene().orientation();
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

void Set(Element* e, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    if (!e) return;
    e->anchorMin = anchorMin;
    e->anchorMax = anchorMax;
    e->pivot = pivot;
    e->anchoredPosition = position;
    e->sizeDelta = size;
}
}  // namespace

void SceneLayout::Update() {
    const ScreenOrientation o = Runtime::Get().scene().orientation();
    if (o == ScreenOrientation::Unknown || o == ScreenOrientation::AutoRotation) return;
    const bool landscape = Landscape();
    const Analiticks* a = Analiticks::intance;
    if (rotate && a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy()) {
        if (landscape)
            rotate->ApplyLandscape();
        else
            rotate->ApplyPortrait();
    }
    Arrange(landscape);
    Looks();
}

// Portrait: the pad spans the bottom under the control buttons, the board frame sits behind
// the 741-unit grid that starts 4 units from the left. Landscape: the pad is a row on the
// right under the controls, the frame behind the half-scale board on the left.
void SceneLayout::Arrange(bool landscape) {
    if (landscape) {
        // Right of the board, under the controls and clear of the pause card in the middle.
        Set(pad, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-300, -260}, {560, 120});
        if (padGrid) padGrid->cellSize = {60, 120};
        Set(boardFrame, {0, 0.5f}, {0, 0.5f}, {0, 1}, {27.6f, 228.35f}, {494.75f, 494.75f});
        // The top bar over the board, leaving the upper right to the tutorial's card.
        Set(topBar, {0, 1}, {0, 1}, {0, 0.5f}, {0, -62}, {620, 124});
        Set(tutorialCard, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104});
        Set(tutorialControls, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {1040, 13}, {440, 76});
    } else {
        Set(pad, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 150}, {-20, 150});
        if (padGrid) padGrid->cellSize = {79, 150};
        Set(boardFrame, {0.5f, 1}, {0.5f, 1}, {0, 1}, {-375, -181.17f}, {749, 749});
        Set(topBar, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -62}, {0, 124});
        Set(tutorialCard, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {0, -80});
        Set(tutorialControls, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -320}, {730, 76});
    }
    // The last result panel's title and training progress: over its badge in portrait, left of
    // it in landscape, where the badge sits at the top.
    Scene& scene = Runtime::Get().scene();
    Element* title = scene.Find("NewFinalTitle");
    Element* progress = scene.Find("trainingProgress");
    if (landscape) {
        Set(title, {0, 1}, {0, 1}, {0.5f, 1}, {250, -60}, {440, 80});
        Set(progress, {0, 1}, {0, 1}, {0.5f, 0.5f}, {250, -190}, {440, 44});
    } else {
        Set(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 80});
        Set(progress, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {600, 44});
    }
    if (pad && strip)
        Set(strip, pad->anchorMin, pad->anchorMax, pad->pivot, pad->anchoredPosition,
            pad->sizeDelta);
}

void SceneLayout::Looks() {
    for (Toggle* t : switches) {
        if (!t) continue;
        if (Element* knob = t->element()->Find(t->element()->name + "Knob")) {
            knob->anchoredPosition = {t->isOn() ? 58.0f : 4.0f, 0};
            if (auto* plate = t->element()->Get<Image>())
                plate->color =
                    t->isOn() ? Color::Rgba8(0x1e, 0x63, 0xc8) : Color::Rgba8(0xcf, 0xd8, 0xe3);
        }
    }
    for (Toggle* t : swatches)
        if (t)
            if (Element* mark = t->element()->Find(t->element()->name + "Mark"))
                mark->SetActive(t->isOn());
}
