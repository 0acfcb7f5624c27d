// The loading spinner: a fixed turn per frame while its parent shows.
#include <gtest/gtest.h>

#include <memory>

#include "layout/RotateLoading.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"

namespace {

struct SpinWorld {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(Services{});
    Element* parent = rt->scene().root().AddChild("loading");
    Element* spinner = parent->AddChild("spinner");
    uint64_t frame = 0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(FrameDeltaAt60(frame++));
    }
};

TEST(RotateLoading, TurnsItsOwnElementFiveDegreesAFrameWhileTheParentShows) {
    SpinWorld w;
    w.spinner->Add<RotateLoading>();
    w.Frames(3);
    EXPECT_FLOAT_EQ(w.spinner->rotation.z, -15);
    w.parent->SetActive(false);
    w.Frames(4);
    EXPECT_FLOAT_EQ(w.spinner->rotation.z, -15);
    w.parent->SetActive(true);
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.spinner->rotation.z, -20);
    w.Frames(70);  // 74 frames: -370 degrees, kept within one turn
    EXPECT_FLOAT_EQ(w.spinner->rotation.z, -10);
}

TEST(RotateLoading, TurnsTheGivenElementByItsOwnRate) {
    SpinWorld w;
    Element* other = w.parent->AddChild("other");
    auto* spin = w.spinner->Add<RotateLoading>();
    spin->rt = other;
    spin->rot = {1, 2, 3};
    w.Frames(2);
    EXPECT_FLOAT_EQ(other->rotation.x, 2);
    EXPECT_FLOAT_EQ(other->rotation.y, 4);
    EXPECT_FLOAT_EQ(other->rotation.z, 6);
    EXPECT_FLOAT_EQ(w.spinner->rotation.z, 0);
}

}  // namespace
