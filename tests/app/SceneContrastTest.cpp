#include "app/SceneContrast.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace {

Element* Box(Element* parent, const std::string& name, Vec2 at, Vec2 size) {
    Element* e = parent->AddChild(name);
    e->anchoredPosition = at;
    e->sizeDelta = size;
    return e;
}

Element* Fill(Element* parent, const std::string& name, Color c) {
    Element* e = parent->AddChild(name);
    e->anchorMin = {0, 0};
    e->anchorMax = {1, 1};
    e->sizeDelta = {0, 0};
    e->Add<Image>()->color = c;
    return e;
}

Label* Text(Element* parent, const std::string& name, Vec2 at, Color c, float size = 30) {
    Label* l = Box(parent, name, at, {200, 60})->Add<Label>();
    l->text = name;
    l->color = c;
    l->fontSize = size;
    return l;
}

// One screen with a case in each place: what is blended under a text, the large-text level,
// and the texts nobody is meant to read (a disabled button's, one behind a modal's dim).
TEST(SceneContrast, FindsTheTextsThatDoNotStandOut) {
    Runtime rt{Services{}};
    Scene& scene = rt.scene();
    scene.SetScreenSize({1000, 1000});
    Element* page = Fill(&scene.root(), "page", {1, 1, 1, 1});
    const Color grey = Color::Rgba8(0x77, 0x77, 0x77);  // 4.48:1 on white
    Text(page, "greySmall", {-300, 400}, grey);
    Text(page, "greyLarge", {0, 400}, grey, 48);
    Text(page, "greyBoldMid", {300, 400}, grey, 38)->bold = true;
    // A card of half-transparent black over the white page: mid grey under its texts.
    Element* card = Box(page, "card", {0, 0}, {1000, 300});
    card->Add<Image>()->color = {0, 0, 0, 0.5f};
    Text(card, "blackOnCard", {-300, 0}, {0, 0, 0, 1});
    Text(card, "whiteOnCard", {0, 0}, {1, 1, 1, 1});
    Text(card, "fadedBlack", {300, 0}, {0, 0, 0, 0.3f});  // blends towards the grey too
    Element* button = Box(page, "spent", {-300, -400}, {200, 60});
    button->Add<Button>()->interactable = false;
    Text(button, "spentCaption", {0, 0}, grey);
    Element* behind = Box(page, "behindModal", {300, -400}, {200, 60});
    Text(behind, "behindText", {0, 0}, grey);
    Fill(&scene.root(), "modalDim", {0, 0, 0, 0.5f})->anchorMax = {1, 0.3f};  // lower part only

    int checked = 0;
    std::set<std::string> low;
    for (const ContrastProblem& p : FindContrastProblems(scene, &checked)) low.insert(p.path);
    EXPECT_EQ(low, (std::set<std::string>{"page/greySmall", "page/card/whiteOnCard",
                                          "page/card/fadedBlack"}));
    EXPECT_EQ(checked, 6);  // the disabled and the covered texts are left out
}

TEST(SceneContrast, RatiosOfTheGuidelines) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({1, 1, 1, 1}, Color::Rgba8(0x77, 0x77, 0x77)), 4.48, 0.01);
    EXPECT_TRUE(IsLargeText(48, false));
    EXPECT_FALSE(IsLargeText(47, false));
    EXPECT_TRUE(IsLargeText(38, true));
}

}  // namespace
