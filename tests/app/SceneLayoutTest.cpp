#include <gtest/gtest.h>

#include "app/GameScreen.h"
#include "menus/StepsController.h"
#include "platform/Scene.h"

namespace {

std::string Where(const char* lang, Vec2 size) {
    return std::string(lang) + " " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

// The hint button shows its bulb and its caption side by side, or the bulb over a long caption
// ("Подсказка"), in every language: both on the button, neither over the other.
TEST(SceneLayout, TheHintButtonShowsItsBulbAndItsCaptionInEveryLanguage) {
    for (const char* lang : {"en", "ru", "es"})
        for (const Vec2 size : {Vec2{750, 1334}, Vec2{1280, 720}}) {
            GameScreen g(lang, size);
            const std::string where = Where(lang, size);
            const Element* bulb = g.rt->scene().Find("hintIcon");
            ASSERT_TRUE(bulb->ActiveInHierarchy()) << where;
            const Rect button = g.At("hintButton"), icon = g.At("hintIcon"),
                       caption = g.At("hintlabel");
            EXPECT_TRUE(Inside(icon, button)) << where;
            EXPECT_TRUE(Inside(caption, button)) << where;
            EXPECT_FALSE(Overlap(icon, caption)) << where;
        }
}

// In portrait the tutorial's counter and skip button have a row of their own under the pad,
// with room above and below it, on the reference screen and on the desktop's window.
TEST(SceneLayout, TheTutorialsRowInPortraitIsClearOfThePadAndTheBottomEdge) {
    for (const Vec2 size : {Vec2{750, 1334}, Vec2{396, 704}}) {
        GameScreen g("ru", size, /*tutorialDone=*/false);
        g.rt->scene().Find("resumeButton")->Get<Button>()->onClick.Invoke();
        g.Seconds(0.5);
        const std::string where = Where("ru", size);
        const Element* row = g.rt->scene().Find("tutorialControls");
        ASSERT_TRUE(row->ActiveInHierarchy()) << where;
        const float unit = size.x / 750;  // pixels per unit of the portrait stage
        const Rect pad = g.At("lowBtns");
        for (const char* part : {"stepCounter", "skipButton"}) {
            const Rect r = g.At(part);
            EXPECT_GE(pad.y - (r.y + r.h), 16 * unit) << part << ", " << where;
            EXPECT_GE(r.y, 16 * unit) << part << ", " << where;
        }
    }
}

// The explain card covers neither the board nor the controls an explanation sends the player
// to (notes, erase, undo, the pad), and stays on the screen, at phone, tablet and desktop
// sizes both ways up.
TEST(SceneLayout, TheExplainCardLeavesTheBoardAndTheControlsItSendsThePlayerToFree) {
    for (const Vec2 size : {Vec2{750, 1334}, Vec2{1334, 750}, Vec2{720, 1280}, Vec2{1080, 2400},
                            Vec2{360, 640}, Vec2{640, 360}, Vec2{1920, 1080}, Vec2{1280, 800}}) {
        GameScreen g("ru", size);
        g.rt->scene().Find("explainCard")->SetActive(true);
        g.Seconds(0.1);
        const std::string where = Where("ru", size);
        const Rect card = g.At("explainCard");
        EXPECT_GT(card.h, 100 * std::min(size.x, size.y) / 750) << where;
        EXPECT_TRUE(Inside(card, {0, 0, size.x, size.y})) << where;
        for (const char* free : {"boardFrame", "eriserRect", "backRect", "pencilrect", "lowBtns"})
            EXPECT_FALSE(Overlap(card, g.At(free))) << free << ", " << where;
    }
}

// In landscape the board takes the height under the top bar, beside the controls and the pad,
// on a phone, a tablet and a large desktop window.
TEST(SceneLayout, TheLandscapeBoardTakesTheHeightBesideThePadAndTheControls) {
    for (const Vec2 size : {Vec2{851, 393}, Vec2{1280, 800}, Vec2{1334, 750}, Vec2{1920, 1080}}) {
        GameScreen g("en", size);
        const std::string where = Where("en", size);
        const Rect board = g.At("boardFrame"), stage = g.At("stage");
        EXPECT_GE(board.h, 0.78f * stage.h) << where;
        EXPECT_TRUE(Inside(board, stage)) << where;
        for (const char* beside : {"topBar", "lowBtns", "pencilrect", "eriserRect", "themeRect",
                                   "backRect", "redoRect", "hintButton", "explainButton"})
            EXPECT_FALSE(Overlap(board, g.At(beside))) << beside << ", " << where;
    }
}

}  // namespace
