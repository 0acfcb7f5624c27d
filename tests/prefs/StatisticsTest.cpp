#include "prefs/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/Runtime.h"
#include "platform/fakes/FakeAppInfo.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingLog.h"

namespace {

constexpr int kEasy = 1, kHard = 3;

struct StatisticsTest : testing::Test {
    MemorySettingsStore store;
    RecordingLog log;
    Runtime rt{Services{.store = &store, .log = &log}};
    FakeAppInfo calendar;
    Statistics* stats = nullptr;

    void SetUp() override {
        stats = rt.scene().root().AddChild("stats")->Add<Statistics>();
        stats->appInfo = &calendar;
        On(2026, 3, 1);
    }
    void On(int year, int month, int day) {
        calendar.today.year = year;
        calendar.today.month = month;
        calendar.today.dayOfMonth = day;
    }
    void Play(int mode, float seconds) {
        stats->GameStarted(mode);
        stats->GameFinished(mode, seconds);
    }
};

TEST_F(StatisticsTest, StartsFinishesAndTimesPerMode) {
    Play(kEasy, 100);
    Play(kEasy, 60);
    stats->GameStarted(kEasy);  // abandoned: the next start leaves it open for good
    Play(kEasy, 80);
    stats->HintUsed(kEasy);
    stats->StepExplained(kEasy);
    stats->StepExplained(kEasy);

    const Statistics::Figures f = stats->Read(kEasy);
    EXPECT_EQ(f.started, 4);
    EXPECT_EQ(f.finished, 3);
    EXPECT_EQ(f.FinishRate(), 75);
    EXPECT_EQ(f.bestTime, 60);
    EXPECT_EQ(f.AverageTime(), 80);
    EXPECT_EQ(f.hints, 1);
    EXPECT_EQ(f.explained, 2);
    EXPECT_EQ(Statistics::Line(kEasy, f),
              "Easy started 4 finished 3 rate 75% best 60 average 80 streak 1 longest 1 hints 1 "
              "explained 2");
    EXPECT_EQ(Statistics::Line(kHard, stats->Read(kHard)),
              "Hard started 0 finished 0 rate 0% best - average - streak 0 longest 0 hints 0 "
              "explained 0");
    EXPECT_EQ(store.GetInt("StatsStarted_Easy"), 4);  // the documented keys
    EXPECT_EQ(store.GetFloat("StatsBestTime_Easy"), 60);
}

TEST_F(StatisticsTest, ABoardCountsAsFinishedOnceAndOnlyInTheModeItWasStartedIn) {
    stats->GameStarted(kEasy);
    stats->GameFinished(kEasy, 50);
    stats->GameFinished(kEasy, 40);  // the result shown again for the same board
    stats->GameFinished(kHard, 30);  // never started
    EXPECT_EQ(stats->Read(kEasy).finished, 1);
    EXPECT_EQ(stats->Read(kEasy).bestTime, 50);
    EXPECT_EQ(stats->Read(kHard).finished, 0);
    stats->GameStarted(kHard);
    stats->GameFinished(kEasy, 30);  // the open game is a Hard one
    EXPECT_EQ(stats->Read(kEasy).finished, 1);
    for (int bad : {-1, 5, 7}) {
        stats->GameStarted(bad);
        stats->HintUsed(bad);
        EXPECT_EQ(stats->Read(bad).started, 0);
    }
    EXPECT_FALSE(store.HasKey("StatsStarted_7"));
}

TEST_F(StatisticsTest, StreaksCountDaysInARowWithAFinishedGame) {
    struct Day {
        int month, day;
        int current, longest;  // after a finish that day
    };
    const Day days[] = {
        {3, 30, 1, 1}, {3, 30, 1, 1},  // a second finish on the same day
        {3, 31, 2, 2}, {4, 1, 3, 3},   // across the month's end
        {4, 3, 1, 3},                  // a day missed
        {4, 4, 2, 3},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.month) + "-" + std::to_string(d.day));
        On(2026, d.month, d.day);
        Play(kEasy, 10);
        EXPECT_EQ(stats->Read(kEasy).currentStreak, d.current);
        EXPECT_EQ(stats->Read(kEasy).longestStreak, d.longest);
    }
    On(2026, 4, 5);  // yesterday's finish still carries the run
    EXPECT_EQ(stats->Read(kEasy).currentStreak, 2);
    On(2026, 4, 6);  // broken until the next finish
    EXPECT_EQ(stats->Read(kEasy).currentStreak, 0);
    EXPECT_EQ(stats->Read(kEasy).longestStreak, 3);
    On(2027, 1, 1);
    Play(kEasy, 10);
    On(2026, 12, 31);  // the clock set back: the next finish starts a new run
    Play(kEasy, 10);
    EXPECT_EQ(stats->Read(kEasy).currentStreak, 1);
}

TEST_F(StatisticsTest, ResetClearsEveryFigureButTheGameBeingPlayedAndNoOtherKey) {
    store.SetFloat("HighScoreEasy", 61);
    Play(kEasy, 100);
    stats->HintUsed(kHard);
    stats->GameStarted(kHard);
    stats->Reset();
    EXPECT_EQ(Statistics::Line(kEasy, stats->Read(kEasy)),
              "Easy started 0 finished 0 rate 0% best - average - streak 0 longest 0 hints 0 "
              "explained 0");
    EXPECT_EQ(stats->Read(kHard).started, 1);
    EXPECT_EQ(stats->Read(kHard).hints, 0);
    stats->GameFinished(kHard, 90);
    EXPECT_EQ(stats->Read(kHard).finished, 1);
    EXPECT_EQ(store.GetFloat("HighScoreEasy"), 61);
}

// A count at the largest 32-bit value stays there with one more instead of wrapping round to
// a negative one; a stored figure no game can give (a negative count, a negative or endless
// time) is corrupt, reads 0 and is logged.
TEST_F(StatisticsTest, CountsStopAtTheLargestValueAndAbsurdStoredFiguresReadZero) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    for (const char* key : {"StatsStarted_Easy", "StatsFinished_Easy", "StatsHints_Easy",
                            "StatsExplained_Easy", "StatsStreak_Easy"})
        store.SetInt(key, kMax);
    store.SetInt("StatsLastDay_Easy", static_cast<int>(stats->Today()) - 1);
    store.SetFloat("StatsTotalTime_Easy", std::numeric_limits<float>::max());
    Play(kEasy, 100);
    stats->HintUsed(kEasy);
    stats->StepExplained(kEasy);
    Statistics::Figures f = stats->Read(kEasy);
    EXPECT_EQ(f.started, kMax);
    EXPECT_EQ(f.finished, kMax);
    EXPECT_EQ(f.hints, kMax);
    EXPECT_EQ(f.explained, kMax);
    EXPECT_EQ(f.currentStreak, kMax);
    EXPECT_EQ(f.longestStreak, kMax);
    EXPECT_TRUE(std::isfinite(f.totalTime));
    EXPECT_TRUE(log.lines.empty());

    struct Case {
        const char* key;
        StoreValue stored;
    } cases[] = {
        {"StatsHints_Hard", -5},
        {"StatsStarted_Hard", std::numeric_limits<int32_t>::min()},
        {"StatsExplained_Hard", -1},
        {"StatsBestTime_Hard", -3.0f},
        {"StatsTotalTime_Hard", std::numeric_limits<float>::infinity()},
        {"StatsTotalTime_Hard", std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.Set(c.key, c.stored);
        log.lines.clear();
        f = stats->Read(kHard);
        EXPECT_EQ(f.hints, 0);
        EXPECT_EQ(f.started, 0);
        EXPECT_EQ(f.explained, 0);
        EXPECT_EQ(f.bestTime, 0);
        EXPECT_EQ(f.totalTime, 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string("Statistics: ") + c.key + " holds "),
                  std::string::npos)
            << log.lines[0];
        store.DeleteKey(c.key);
    }
    store.SetInt("StatsHints_Hard", -5);
    stats->HintUsed(kHard);  // counts on from 0, not from the corrupt figure
    EXPECT_EQ(stats->Read(kHard).hints, 1);
}

}  // namespace
