#include "backends/sqlite/NotificationSchedule.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fakes/RecordingLog.h"

namespace {

namespace fs = std::filesystem;

struct NotificationScheduleTest : testing::Test {
    fs::path file;
    RecordingLog log;
    void SetUp() override {
        file = fs::path(testing::TempDir()) /
               ("schedule_" + std::to_string(getpid()) + "_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".sqlite");
        fs::remove(file);
    }
    void TearDown() override { fs::remove(file); }
    static RepeatingNotification Daily(int id, LocalDateTime first, std::string text = "text") {
        return {first, 86400, "Sudoku", std::move(text), id, -1};
    }
};

TEST(NotificationScheduleLatestShowing, IsTheLastShowingAtOrBeforeNow) {
    const int64_t day = 86400;
    struct Case {
        int64_t first, interval, now;
        std::optional<int64_t> showing;
    } cases[] = {
        {1000, day, 999, std::nullopt},  // before the first
        {1000, day, 1000, 1000},         // at the first
        {1000, day, 1000 + day - 1, 1000},
        {1000, day, 1000 + 3 * day + 5, 1000 + 3 * day},
        {1000, 0, 5000, 1000},  // no interval: shown once
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationSchedule::LatestShowing(c.first, c.interval, c.now), c.showing)
            << c.now;
}

TEST_F(NotificationScheduleTest, ReplacesByIdAndKeepsWhatWasShown) {
    auto s = NotificationSchedule::Open(file, &log);
    const LocalDateTime first{2026, 12, 23, 15, 12, 0};
    s->Replace(Daily(1, first, "old"));
    s->Replace(Daily(2, first));
    EXPECT_TRUE(s->Claim(1, first.SecondsSinceEpoch()));
    s->Replace(Daily(1, first.AddDays(1), "new"));
    s->Cancel(2);
    s->Cancel(99);
    auto all = s->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].notification.text, "new");
    EXPECT_EQ(all[0].notification.firstTrigger, first.AddDays(1));
    EXPECT_EQ(all[0].notification.intervalSeconds, 86400);
    EXPECT_EQ(all[0].lastShown, first.SecondsSinceEpoch());
}

// Two connections stand for the game and `sudoku --remind`: each showing is claimed once.
TEST_F(NotificationScheduleTest, EachShowingIsClaimedOnceAcrossConnections) {
    auto game = NotificationSchedule::Open(file, &log);
    auto timer = NotificationSchedule::Open(file, &log);
    const LocalDateTime first{2026, 12, 23, 15, 12, 0};
    const int64_t t = first.SecondsSinceEpoch();
    game->Replace(Daily(1, first));
    EXPECT_TRUE(timer->Claim(1, t));
    EXPECT_FALSE(game->Claim(1, t));
    EXPECT_FALSE(game->Claim(1, t - 86400));  // an earlier showing is over too
    EXPECT_TRUE(game->Claim(1, t + 86400));
    EXPECT_FALSE(timer->Claim(2, t));  // nothing scheduled under that id
    EXPECT_TRUE(log.lines.empty());
}

// The timer keeps the clicks on what it showed; the game takes each once, in order.
TEST_F(NotificationScheduleTest, KeptClicksAreTakenOnceAcrossConnections) {
    auto timer = NotificationSchedule::Open(file, &log);
    auto game = NotificationSchedule::Open(file, &log);
    EXPECT_TRUE(game->TakeClicks().empty());
    timer->NoteClick(1);
    timer->NoteClick(2);
    EXPECT_EQ(game->TakeClicks(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(game->TakeClicks().empty());
    EXPECT_TRUE(timer->TakeClicks().empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
