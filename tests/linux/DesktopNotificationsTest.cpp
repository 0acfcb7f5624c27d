#include "backends/linux/DesktopNotifications.h"

#include <unistd.h>
#include <chrono>

#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeDbusService.h"
#include "NotificationsFake.h"
#include "backends/linux/FreedesktopNotifier.h"
#include "backends/sqlite/NotificationSchedule.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/RecordingLog.h"
#include "platform/fakes/RecordingProductAnalytics.h"
#include "reminders/UtNotifications.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

LocalDateTime g_now;  // the wall clock of the test; the reminder reads it through a plain pointer
LocalDateTime TestNow() {
    return g_now;
}

// The game's reminder component in a running scene, over the desktop notifications on a
// private bus with a fake notification daemon, and a schedule in a settings file of its own.
struct ReminderWorld {
    TestBus bus;
    std::unique_ptr<FakeDbusService> daemon = MakeNotificationService(bus.Address());
    fs::path file;
    RecordingLog log;
    AnalyticsRecorder recorder;
    RecordingProductAnalytics analytics{recorder};
    std::unique_ptr<NotificationSchedule> schedule;
    FreedesktopNotifier notifier{bus.Address(), &log};
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<Runtime> rt;
    uint64_t frame = 0;
    int broughtForward = 0;  // the game's window was asked to come forward

    ReminderWorld() {
        file = fs::path(testing::TempDir()) /
               ("reminder_world-" + std::to_string(getpid()) + ".sqlite");
        fs::remove(file);
        schedule = NotificationSchedule::Open(file, &log);
        notifications = std::make_unique<DesktopNotifications>(*schedule, notifier, &log, TestNow);
        notifications->SetForegroundHandler([this] { ++broughtForward; });
        UtNotifications::localNow = TestNow;
        Services s;
        s.log = &log;
        s.notifications = notifications.get();
        s.productAnalytics = &analytics;
        rt = std::make_unique<Runtime>(s);
        rt->scene().root().AddChild("UtNotifications")->Add<UtNotifications>();
        notifications->Start(rt->scheduler(), &rt->scene().root());
    }
    ~ReminderWorld() {
        rt.reset();
        UtNotifications::localNow = &UtNotifications::SystemLocalNow;
        schedule.reset();
        fs::remove(file);
    }
    void Seconds(int s) {
        for (int i = 0; i < s * 60; ++i) rt->Frame(FrameDeltaAt60(frame++));
    }
    std::vector<std::string> Shown() const { return daemon->Calls(); }
    bool PushPermission() const {
        for (const auto& r : recorder.reports)
            if (r.name == "user_property" && r.properties.value("push_permission", "") == "yes")
                return true;
        return false;
    }
};

TEST(DesktopNotifications, TheReminderOfTheNextMinuteIsShownOnceWhileTheGameRunsAndATapIsNoted) {
    g_now = {2026, 12, 23, 15, 11, 30};
    ReminderWorld w;
    w.Seconds(5);  // the reminder is scheduled for 15:12:00 today
    ASSERT_EQ(w.schedule->All().size(), 1u);
    EXPECT_TRUE(w.Shown().empty());

    g_now = {2026, 12, 23, 15, 12, 1};
    w.Seconds(60);  // within the minute
    ASSERT_EQ(w.Shown().size(), 1u);
    EXPECT_THAT(
        w.Shown()[0],
        HasSubstr(
            "'Sudoku', 0, 'io.github.sudokugame.Sudoku', 'Sudoku', 'Keep your brain active!"));
    g_now = {2026, 12, 23, 18, 0, 0};
    w.Seconds(120);
    EXPECT_EQ(w.Shown().size(), 1u);  // once a day, not once a look

    EXPECT_FALSE(w.PushPermission());
    Click(*w.daemon, 7);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!w.PushPermission() && std::chrono::steady_clock::now() < until) {
        w.notifications->PumpClicks();  // as the desktop services do in every frame
        w.Seconds(1);
        std::this_thread::yield();
    }
    EXPECT_TRUE(w.PushPermission());
    EXPECT_EQ(w.broughtForward, 1);  // the click asks for the game

    // The next day's showing replaces the day before's on the desktop.
    g_now = {2026, 12, 24, 15, 12, 0};
    w.Seconds(60);
    ASSERT_EQ(w.Shown().size(), 2u);
    EXPECT_THAT(w.Shown()[1], HasSubstr("'Sudoku', 7,"));
}

// `sudoku --remind` runs beside the game on the same settings file: one of the two shows a
// showing, never both.
TEST(DesktopNotifications, ASecondProcessDoesNotShowWhatTheFirstShowed) {
    g_now = {2026, 12, 23, 15, 11, 0};
    ReminderWorld w;
    w.Seconds(1);
    g_now = {2026, 12, 23, 15, 12, 0};
    auto otherSchedule = NotificationSchedule::Open(w.file, nullptr);
    DesktopNotifications remind(*otherSchedule, w.notifier, nullptr, TestNow);
    EXPECT_EQ(remind.Poll(), 1);
    w.Seconds(120);  // the game's own look at the schedule comes after
    EXPECT_EQ(w.Shown().size(), 1u);
    EXPECT_EQ(remind.Poll(), 0);
}

// `--remind` at a moment with no notification service: the showing is not lost but shown by
// the next poll that finds one, and the failed poll says so.
TEST(DesktopNotifications, AShowingThatFoundNoServiceIsTriedAgain) {
    g_now = {2026, 12, 23, 15, 11, 0};
    ReminderWorld w;
    w.Seconds(1);
    g_now = {2026, 12, 23, 15, 12, 0};
    auto otherSchedule = NotificationSchedule::Open(w.file, nullptr);
    FreedesktopNotifier noService{"unix:path=/nonexistent/bus", nullptr};
    DesktopNotifications failing(*otherSchedule, noService, nullptr, TestNow);
    EXPECT_EQ(failing.Poll(), 0);
    EXPECT_EQ(failing.failedToShow(), 1);
    DesktopNotifications later(*otherSchedule, w.notifier, nullptr, TestNow);
    EXPECT_EQ(later.Poll(), 1);
    EXPECT_EQ(later.failedToShow(), 0);
}

TEST(DesktopNotifications, ReceivedEventOnlyWhenAskedFor) {
    g_now = {2026, 12, 23, 15, 11, 0};
    ReminderWorld w;
    std::vector<int> received;
    w.Seconds(1);  // the reminder's start asks for received events in its last step
    w.notifications->SetReceivedHandler([&](const std::vector<ReceivedNotification>& list) {
        for (const auto& n : list) received.push_back(n.id);
    });
    g_now = {2026, 12, 23, 15, 12, 0};
    w.Seconds(60);
    EXPECT_EQ(received, std::vector<int>{1});
    w.notifications->Initialize(false, 0, false);
    g_now = {2026, 12, 24, 15, 12, 0};
    w.Seconds(60);
    EXPECT_EQ(received, std::vector<int>{1});
}

}  // namespace
