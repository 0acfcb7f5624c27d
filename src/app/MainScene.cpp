#include "app/MainScene.h"

#include <array>
#include <string>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "prefs/GameManager.h"

namespace {
const Color kBackground = Color::Rgba8(0xee, 0xf1, 0xf6);
const Color kCard = Color::Rgba8(0xff, 0xff, 0xff);
const Color kCardEdge = Color::Rgba8(0xcf, 0xd8, 0xe3);
const Color kInk = Color::Rgba8(0x26, 0x32, 0x38);
const Color kMutedInk = Color::Rgba8(0x54, 0x6e, 0x7a);

// What a best-time label shows before the mode has a best time.
constexpr const char* kNoBestTime = "-- : --";

Label* AddLabel(Element* e, const std::string& text, float size, Color color, TextAlign align,
                bool bold = false) {
    auto* l = e->Add<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->alignment = align;
    l->bold = bold;
    return l;
}

// An element placed by anchor, pivot, position and size, in reference units.
Element* Place(Element* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
               Vec2 size) {
    Element* e = parent->AddChild(name);
    e->anchorMin = e->anchorMax = anchor;
    e->pivot = pivot;
    e->anchoredPosition = position;
    e->sizeDelta = size;
    return e;
}
}  // namespace

void MainScene::Build(Runtime& rt) {
    Scene& scene = rt.scene();
    Element* canvas = BuildCanvas(scene);
    BuildBackground(canvas);
    BuildTitle(canvas);
    BuildBestTimes(canvas);
    SetScreenSize(scene, scene.screenSize());
}

void MainScene::SetScreenSize(Scene& scene, Vec2 pixels) {
    scene.SetScreenSize(pixels);
    if (Element* canvas = scene.Find("canvas"))
        if (auto* scaler = canvas->Get<CanvasScaler>())
            scaler->referenceResolution =
                pixels.y > pixels.x ? kPortraitReference : kLandscapeReference;
}

Element* MainScene::BuildCanvas(Scene& scene) {
    Element* canvas = scene.root().AddChild("canvas");
    auto* scaler = canvas->Add<CanvasScaler>();
    scaler->referenceResolution = kPortraitReference;
    // Halfway between matching width and height keeps phones and tablets, tall and wide
    // windows alike, close to the reference layout.
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

void MainScene::BuildBackground(Element* canvas) {
    Element* bg = canvas->AddChild("background");
    bg->Stretch();
    bg->Add<Image>()->color = kBackground;
}

void MainScene::BuildTitle(Element* canvas) {
    Element* title = Place(canvas, "title", {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 100});
    AddLabel(title, "Sudoku", 76, kInk, TextAlign::Center, true);
}

void MainScene::BuildBestTimes(Element* canvas) {
    Element* panel = Place(canvas, "bestTimes", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {600, 500});
    auto* card = panel->Add<Image>();
    card->color = kCard;
    card->cornerRadius = 28;
    auto* edge = panel->Add<Outline>();
    edge->effectColor = kCardEdge;
    edge->effectDistance = {2, -2};

    Element* heading = Place(panel, "bestTimesHeading", {0.5f, 1}, {0.5f, 1}, {0, -24}, {540, 70});
    AddLabel(heading, "Best times", 40, kInk, TextAlign::Center, true);

    // One row per mode, in the order the menu lists them; the labels carry the names of the
    // GameManager's fields. The panel fits under the title in both orientations.
    struct Row {
        const char* mode;
        const char* label;
        Label* GameManager::*field;
    };
    const std::array<Row, 5> rows{{
        {"Training", "scoretexttutorial", &GameManager::scoretexttutorial},
        {"Easy", "scoretexteasy", &GameManager::scoretexteasy},
        {"Medium", "scoretextmedium", &GameManager::scoretextmedium},
        {"Hard", "scoretexthard", &GameManager::scoretexthard},
        {"Expert", "scoretextexpert", &GameManager::scoretextexpert},
    }};
    Element* managerElement = canvas->AddChild("GameManager");
    auto* manager = managerElement->Add<GameManager>();
    for (size_t i = 0; i < rows.size(); ++i) {
        float y = -110 - 74.0f * static_cast<float>(i);
        Element* row = Place(panel, std::string("bestTimeRow") + rows[i].mode, {0.5f, 1}, {0.5f, 1},
                             {0, y}, {520, 68});
        Element* caption = Place(row, std::string("bestTimeCaption") + rows[i].mode, {0, 0.5f},
                                 {0, 0.5f}, {0, 0}, {300, 68});
        AddLabel(caption, rows[i].mode, 34, kMutedInk, TextAlign::MiddleLeft);
        Element* value = Place(row, rows[i].label, {1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 68});
        manager->*rows[i].field =
            AddLabel(value, kNoBestTime, 34, kInk, TextAlign::MiddleRight, true);
    }
}
