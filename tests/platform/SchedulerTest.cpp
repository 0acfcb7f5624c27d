#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace {

struct Fixture : testing::Test {
    Runtime rt{Services{}};
    uint64_t frame = 0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(FrameDeltaAt60(frame++));
    }
};

Task Record(std::vector<std::string>& out, float seconds) {
    out.push_back("start");
    co_await WaitSeconds{seconds};
    out.push_back("after wait");
}

TEST_F(Fixture, FirstStepRunsAtOnceAndOneSecondEndsAtTheSixtiethFrame) {
    std::vector<std::string> log;
    rt.scheduler().Start(this, Record(log, 1.0f));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Frames(59);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(rt.clock.GameTime(), 1000000);
    EXPECT_EQ(log.back(), "after wait");
    EXPECT_EQ(rt.scheduler().Count(), 0u);
}

Task Waits(std::vector<std::string>& out, bool& flag) {
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitUntil{[&flag] { return flag; }};
    out.push_back("condition");
}

Task Parent(std::vector<std::string>& out, bool& flag) {
    out.push_back("parent");
    co_await Waits(out, flag);
    out.push_back("parent again");
}

TEST_F(Fixture, FramesConditionsAndChildTasksResumeInOrder) {
    std::vector<std::string> log;
    bool flag = false;
    rt.scheduler().Start(this, Parent(log, flag));
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
    Frames(1);
    EXPECT_EQ(log.back(), "frame");
    Frames(5);
    EXPECT_EQ(log.back(), "frame");
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "frame", "condition", "parent again"}));
}

Task TimeScaled(std::vector<std::string>& out) {
    co_await WaitSeconds{1.0f};
    out.push_back("game");
}
Task RealTimed(std::vector<std::string>& out) {
    co_await WaitRealSeconds{1.0f};
    out.push_back("real");
}

TEST_F(Fixture, RealTimeWaitsIgnoreTheTimeScale) {
    std::vector<std::string> log;
    rt.clock.SetTimeScale(0.5);
    rt.scheduler().Start(this, TimeScaled(log));
    rt.scheduler().Start(this, RealTimed(log));
    Frames(60);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Fixture, NoTimeScaleStopsGameWaitsOnly) {
    std::vector<std::string> log;
    rt.clock.SetTimeScale(0);
    rt.scheduler().Start(this, TimeScaled(log));
    rt.scheduler().Start(this, RealTimed(log));
    Frames(600);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
}

Task CountRealSeconds(int& count) {
    for (;;) {
        co_await WaitRealSeconds{1};
        ++count;
    }
}

// A held game stands still while the kept owner's sequences run on; after the release a wait
// that ran out meanwhile ends once, not once per second missed.
TEST_F(Fixture, HoldRunsOnlyTheKeptOwnerAndReleaseCatchesUpOnce) {
    int game = 0, kept = 0;
    int keeper = 0;  // any address serves as an owner
    rt.scheduler().Start(this, CountRealSeconds(game));
    rt.scheduler().Start(&keeper, CountRealSeconds(kept));
    Frames(60);
    EXPECT_EQ(game, 1);
    rt.scheduler().Hold(&keeper);
    EXPECT_TRUE(rt.scheduler().Held());
    Frames(600);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(kept, 11);
    // the held sequence neither asks for frames nor for a wake-up; the kept one does
    EXPECT_EQ(rt.scheduler().NextRealDeadline(), rt.clock.RealTime() + SecondsToMicros(1));
    rt.scheduler().Release();
    Frames(1);
    EXPECT_EQ(game, 2);
    Frames(59);
    EXPECT_EQ(game, 2);
    Frames(1);
    EXPECT_EQ(game, 3);
}

struct Ticker : Component {
    int ticks = 0;
    Task Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    void Start() override { Runtime::Get().scheduler().Start(this, Loop()); }
};

TEST_F(Fixture, DestroyingTheOwnerEndsItsSequences) {
    Element* e = rt.scene().root().AddChild("ticker");
    Ticker* t = e->Add<Ticker>();
    Frames(3);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(rt.scheduler().CountOf(t), 1u);
    rt.scene().Destroy(e);
    Frames(1);  // removed at the end of this frame
    EXPECT_EQ(rt.scheduler().Count(), 0u);
    Frames(3);
}

struct SelfDestroyer : Component {
    bool* after;
    explicit SelfDestroyer(bool* a) : after(a) {}
    static Task Run(Element* e, bool* after) {
        co_await NextFrame{};
        Runtime::Get().scene().DestroyImmediate(e);
        *after = true;  // the stopped sequence finishes this step; its frame is freed later
        co_await NextFrame{};
        *after = false;  // never reached
    }
    void Start() override { Runtime::Get().scheduler().Start(this, Run(element(), after)); }
};

TEST_F(Fixture, ASequenceMayDestroyItsOwnOwner) {
    bool after = false;
    rt.scene().root().AddChild("x")->Add<SelfDestroyer>(&after);
    Frames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(rt.scheduler().Count(), 0u);
    EXPECT_EQ(rt.scene().Find("x"), nullptr);
}

// A component's first frame that waits for the rest of the first frame: it goes on in the same
// frame, after every Start, before the frame ends; awaited by a sequence the scheduler itself
// resumes, it goes on in the next frame.
struct LaterStep : Component {
    std::vector<std::string>* log = nullptr;
    static Task Sequence(std::vector<std::string>* log) {
        log->push_back("first step");
        co_await LaterThisFrame{};
        log->push_back("later this frame");
        co_await LaterThisFrame{};
        log->push_back("next frame");
    }
    void Start() override { Runtime::Get().scheduler().Start(this, Sequence(log)); }
};
struct StartLogger : Component {
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("other start"); }
};

TEST_F(Fixture, LaterThisFrameGoesOnAfterEveryFirstFrameWithinTheSameFrame) {
    std::vector<std::string> log;
    rt.scene().root().AddChild("a")->Add<LaterStep>()->log = &log;
    rt.scene().root().AddChild("b")->Add<StartLogger>()->log = &log;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first step", "other start", "later this frame"}));
    EXPECT_TRUE(rt.scheduler().NeedsFrames());
    Frames(1);
    EXPECT_EQ(log.back(), "next frame");
}

bool g_dormant = true;
bool Dormant() {
    return g_dormant;
}

Task DormantSecond(std::vector<std::string>& out) {
    co_await WaitRealSeconds{1.0f, &Dormant};
    out.push_back("due");
}

TEST_F(Fixture, ADormantWaitNamesNoDeadlineButEndsInAFrameOnceDue) {
    std::vector<std::string> log;
    g_dormant = true;
    rt.scheduler().Start(this, DormantSecond(log));
    EXPECT_EQ(rt.scheduler().NextRealDeadline(), std::nullopt);  // a window may sleep on
    EXPECT_FALSE(rt.scheduler().NeedsFrames());
    g_dormant = false;
    EXPECT_EQ(rt.scheduler().NextRealDeadline(), 1000000);
    g_dormant = true;
    Frames(59);
    EXPECT_TRUE(log.empty());
    Frames(2);  // frames that run for another reason resume it when it is due
    EXPECT_EQ(log, std::vector<std::string>{"due"});
}

TEST_F(Fixture, StopEndsOneSequenceAndDeadlinesAreReported) {
    std::vector<std::string> log;
    auto id = rt.scheduler().Start(this, Record(log, 2.0f));
    EXPECT_TRUE(rt.scheduler().IsRunning(id));
    EXPECT_FALSE(rt.scheduler().NeedsFrames());
    EXPECT_EQ(rt.scheduler().NextRealDeadline(), 2000000);
    rt.scheduler().Stop(id);
    EXPECT_FALSE(rt.scheduler().IsRunning(id));
    Frames(200);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
