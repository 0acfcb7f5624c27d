#include "app/SceneToast.h"

#include <gtest/gtest.h>

#include "app/GameScreen.h"
#include "menus/LocalizationManager.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace {

struct SceneToastTest : testing::Test {
    Runtime rt{Services{}};
    SceneToast toast;
    uint64_t frame = 0;
    SceneToastTest() { rt.scene().root().AddChild("canvas")->Add<CanvasScaler>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(FrameDeltaAt60(frame++));
    }
    bool Showing() { return rt.scene().Find("toast")->ActiveInHierarchy(); }
    std::string Text() { return rt.scene().Find("toastText")->Get<Label>()->text; }
};

TEST_F(SceneToastTest, ShowsOnTopForItsSecondsOfRealTime) {
    rt.clock.SetTimeScale(0);  // a paused game still lets its notices go
    toast.Show("Link copied", 1.5f);
    rt.scene().root().AddChild("later");  // an element made after the first toast
    toast.Show("Link copied", 1.5f);
    EXPECT_EQ(rt.scene().root().children().back()->name, "toastCanvas");
    EXPECT_EQ(Text(), "Link copied");
    Frames(89);
    EXPECT_TRUE(Showing());
    Frames(1);  // 1.5 s
    EXPECT_FALSE(Showing());
}

TEST_F(SceneToastTest, ANewerToastReplacesTheOneShowing) {
    toast.Show("first", 1.5f);
    Frames(60);
    toast.Show("second", 1.5f);
    EXPECT_EQ(Text(), "second");
    Frames(60);  // the first would have gone by now
    EXPECT_TRUE(Showing());
    Frames(30);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(rt.scene().Find("toast")->Get<Image>()->raycastTarget);  // never catches a tap
}

// The longest notice, day/night mode's, on the game screen: the pad and the control buttons stay
// in sight, and so do the top bar's buttons where the window leaves room beside them (the wide
// screens); the plate stays inside the window. Phones' and the desktop's windows, both
// orientations, the game's three languages.
TEST(SceneToastPlace, ANoticeOnTheGameScreenLeavesThePadAndTheButtonsInSight) {
    for (const char* lang : {"en", "ru", "es"})
        for (const Vec2 size : {Vec2{750, 1334}, Vec2{396, 704}, Vec2{1080, 2340}, Vec2{1280, 720},
                                Vec2{2340, 1080}}) {
            GameScreen g(lang, size);
            SceneToast toast;
            toast.Show(LocalizationManager::Text("day_night_notice"), 4);
            const Rect plate = g.At("toast");
            const std::string where = std::string(lang) + " " + std::to_string(int(size.x)) + "x" +
                                      std::to_string(int(size.y));
            EXPECT_GE(plate.x, 0) << where;
            EXPECT_GE(plate.y, 0) << where;
            EXPECT_LE(plate.x + plate.w, size.x + 0.5f) << where;
            EXPECT_LE(plate.y + plate.h, size.y + 0.5f) << where;
            std::vector<const char*> clear{"lowBtns",   "pencilrect", "eriserRect",
                                           "themeRect", "backRect",   "redoRect"};
            if (size.x > size.y) {
                clear.push_back("hintButton");
                clear.push_back("explainButton");
            }
            for (const char* name : clear)
                EXPECT_FALSE(Overlap(plate, g.At(name))) << name << " under it, " << where;
        }
}

// Over another screen the notice sits low, or at the top where low it would hide what the finger
// has just pressed: the settings' next-scheme button, which shows it in day/night mode.
TEST(SceneToastPlace, ANoticeNeverHidesTheButtonJustPressed) {
    for (const Vec2 size : {Vec2{750, 1334}, Vec2{1280, 720}}) {
        GameScreen g("ru", size);
        Scene& scene = g.rt->scene();
        for (const char* name : {"resumeButton", "mainmenubtn", "menuTabSettings", "nextScheme"}) {
            const Vec2 at = g.At(name).Center();
            scene.PointerDown(at);
            scene.PointerUp(at);
            g.Seconds(0.5);
        }
        SceneToast toast;
        toast.Show(LocalizationManager::Text("day_night_notice"), 4);
        const Rect plate = g.At("toast");
        EXPECT_FALSE(Overlap(plate, g.At("nextScheme"))) << size.x << "x" << size.y;
        EXPECT_TRUE(Inside(plate, {0, 0, size.x, size.y})) << size.x << "x" << size.y;
    }
}

}  // namespace
