#include "app/SceneToast.h"

#include <gtest/gtest.h>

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

}  // namespace
