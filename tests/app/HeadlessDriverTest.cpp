#include "app/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/TeeLog.h"
#include "platform/CallRegistry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingToast.h"

namespace {

// Counts its frames and can ask the platform to quit at a given one.
struct FrameCounter : Component {
    int starts = 0;
    int updates = 0;
    int quitAt = -1;
    void Start() override { ++starts; }
    void Update() override {
        if (++updates == quitAt) Runtime::Get().quitRequested = true;
    }
};

struct ClickCounter : Component {
    int clicks = 0;
    unsigned PointerHandled() const override { return kHandlesClick; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

struct HeadlessDriverTest : testing::Test {
    MemorySettingsStore store;
    TeeLog log{nullptr};
    RecordingToast toasts;
    CallRegistry registry;
    Runtime rt{Services{&store, nullptr, &log}};
    FrameCounter* counter = nullptr;
    ClickCounter* under = nullptr;
    ClickCounter* over = nullptr;
    std::ostringstream out, err;

    HeadlessDriverTest() {
        rt.services.toast = &toasts;
        rt.scene().SetScreenSize({750, 1334});
        Element* canvas = rt.scene().root().AddChild("canvas");
        canvas->Add<CanvasScaler>();
        counter = canvas->Add<FrameCounter>();
        // Two buttons where the second covers the right half of the first.
        Element* a = canvas->AddChild("under");
        a->sizeDelta = {200, 100};
        a->Add<Image>();
        under = a->Add<ClickCounter>();
        Element* b = canvas->AddChild("over");
        b->anchoredPosition = {100, 0};
        b->sizeDelta = {200, 100};
        b->Add<Image>()->color = Color::Rgba8(10, 20, 30, 128);
        over = b->Add<ClickCounter>();
        registry.Register("Test.Log", 1, 1, [this](CallArgs& a) -> CallAnswer {
            log.Line(*a.Text(0));
            return std::nullopt;
        });
    }
    int Run(const std::string& script) {
        DriverServices s;
        s.registry = &registry;
        s.log = &log;
        s.toasts = &toasts;
        HeadlessDriver d(rt, s, out, err);
        std::istringstream in(script);
        return d.Run(in);
    }
};

TEST_F(HeadlessDriverTest, NoFrameRunsBeforeTheFirstCommandThatRunsFrames) {
    EXPECT_EQ(Run("set store Hints int 2\nget store Hints\nget over.position\n"), 0);
    EXPECT_EQ(counter->starts, 0);
    EXPECT_EQ(rt.clock.FrameCount(), 0u);
    EXPECT_EQ(Run("frames 3\nwait 1\n"), 0);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 63);
    EXPECT_EQ(rt.clock.GameTime(), 1050000);  // 63 frames of 1/60 s, to the microsecond
    EXPECT_EQ(out.str(), "2\n100 0\n");
}

TEST_F(HeadlessDriverTest, TapHitsWhateverIsTopmostAtTheCentre) {
    EXPECT_EQ(Run("tap under\n"), 0);  // the centre of "under" lies under "over"
    EXPECT_EQ(under->clicks, 0);
    EXPECT_EQ(over->clicks, 1);
    EXPECT_EQ(rt.clock.FrameCount(), 3u);  // the first frame, then down and up a frame apart
    EXPECT_EQ(Run("press under 0.1 0.5\nmove under 0.2 0.5\nrelease\n"), 0);
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(HeadlessDriverTest, PrintsPropertiesInTheirTextForms) {
    EXPECT_EQ(
        Run("get over.color\nget over.size\nget over.anchors\nget over.pivot\nget over.scale\n"
            "get over.rect\nget over.active\nget over.sprite\ncall Test.Log hello\n"
            "call Test.Log \"two words\"\nlog\nlog\n"),
        0);
    EXPECT_EQ(out.str(),
              "10 20 30 128\n200 100\n0.5 0.5 0.5 0.5\n0.5 0.5\n1 1 1\n375 617 200 100\ntrue\n\n"
              "hello\ntwo words\n");
}

TEST_F(HeadlessDriverTest, TheGameQuittingEndsTheRun) {
    counter->quitAt = 10;
    EXPECT_EQ(Run("wait 5\nset store After int 1\n"), 0);
    EXPECT_EQ(rt.clock.FrameCount(), 10u);
    EXPECT_FALSE(store.HasKey("After"));
}

TEST_F(HeadlessDriverTest, MalformedCommandsStopTheRunWithExitCode2) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"bogus", "unknown command bogus"},
        {"frames", "usage: frames N"},
        {"frames -1", "not a number of frames: -1"},
        {"wait soon", "not a number of seconds: soon"},
        {"tap nothere", "no element nothere"},
        {"press over 0.5", "usage: press NAME FX FY"},
        {"press over x 0.5", "FX and FY are fractions of the element's rectangle"},
        {"move over 0.5 0.5", "move without a press"},
        {"release", "release without a press"},
        {"key f13", "unknown key f13"},
        {"get nothere.text", "no element nothere"},
        {"get over.text", "over has no text"},
        {"get over.weight", "unknown property weight"},
        {"get over", "usage: get NAME.PROP or get store KEY"},
        {"set store K int 1.5", "not an integer: 1.5"},
        {"set store K float many", "not a number: many"},
        {"set store K bool 1", "usage: set store KEY int|float|string VALUE"},
        {"del store", "usage: del store KEY"},
        {"call", "usage: call Class.Name [ARG...]"},
        {"call Test.Nope", "no operation or property Test.Nope"},
        {"size 0 10", "a size is two whole numbers of pixels, 1 to 16384"},
        {"screenshot shot.png", "screenshots are not available"},
        {"call Test.Log \"open", "a quote is not closed"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(std::string("# first line\n") + c.line + "\nset store Later int 1\n"), 2)
            << c.line;
        EXPECT_EQ(err.str(), std::string("error: 2: ") + c.message + "\n");
        EXPECT_FALSE(store.HasKey("Later")) << c.line;
    }
}

}  // namespace
