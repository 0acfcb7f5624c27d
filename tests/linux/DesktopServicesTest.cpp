#include "backends/linux/DesktopServices.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeDbusService.h"
#include "NotificationsFake.h"
#include "backends/curl/AnalyticsSender.h"
#include "backends/linux/DesktopNotifications.h"
#include "backends/linux/FreedesktopNotifier.h"
#include "backends/sqlite/AnalyticsOutbox.h"
#include "backends/sqlite/NotificationSchedule.h"
#include "backends/sqlite/SqliteSettingsStore.h"
#include "curl/LoopbackCollector.h"
#include "platform/Config.h"
#include "platform/FrameTiming.h"
#include "platform/IProductAnalytics.h"
#include "platform/Runtime.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/RecordingLog.h"
#include "platform/fakes/RecordingProductAnalytics.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The desktop services as main() makes them, over a real settings file, a private bus and a
// collector on the loopback interface; the game's side is a running runtime.
struct DesktopWorld {
    TestBus bus;
    std::unique_ptr<FakeDbusService> daemon = MakeNotificationService(bus.Address());
    Collector collector;
    fs::path file =
        fs::path(testing::TempDir()) / ("desktop_world-" + std::to_string(getpid()) + ".sqlite");
    RecordingLog log;
    Config config;
    AnalyticsRecorder recorder;
    RecordingProductAnalytics mirror{recorder};
    std::unique_ptr<SqliteSettingsStore> store;
    std::unique_ptr<DesktopServices> desktop;
    std::unique_ptr<Runtime> rt;
    uint64_t frame = 0;

    DesktopWorld() {
        fs::remove(file);
        config.Set("analytics_endpoint", collector.Url());
        config.Set("analytics_api_key", "0123456789abcdef0123456789abcdef");
        store = SqliteSettingsStore::Open(file, &log);
        DesktopServicesOptions o;
        o.settingsFile = file;
        o.sessionBus = o.systemBus = bus.Address();
        o.lightSensor = false;
        o.productMirror = &mirror;
        desktop = std::make_unique<DesktopServices>(config, *store, &log, o);
        Services s;
        s.store = store.get();
        s.log = &log;
        desktop->Fill(s);
        rt = std::make_unique<Runtime>(s);
        desktop->Start(*rt);
    }
    ~DesktopWorld() {
        rt.reset();
        desktop.reset();
        store.reset();
        fs::remove(file);
    }
    void Seconds(int n) {
        for (int i = 0; i < n * 60; ++i) rt->Frame(FrameDeltaAt60(frame++));
    }
    void Report(int n) {
        for (int i = 0; i < n; ++i) rt->services.productAnalytics->LogEvent("Used_Hint");
    }
    size_t Delivered() const { return collector.Received().size(); }
};

TEST(DesktopServices, ReportsLeaveOnlyWithConsentAndTurningItOffForgetsThem) {
    DesktopWorld w;
    w.Seconds(1);
    w.Report(2);
    EXPECT_EQ(w.recorder.reports.size(), 2u);  // the driver sees them whatever the consent
    EXPECT_EQ(w.desktop->outbox().Count(), 0u);
    EXPECT_EQ(w.desktop->sender(), nullptr);  // no network code runs before consent

    w.store->SetInt("analytics_consent", 1);
    w.Seconds(2);
    w.Report(3);
    EXPECT_EQ(w.desktop->outbox().Count(), 3u);
    w.collector.offline = true;
    EXPECT_FALSE(w.desktop->sender()->SendNow(10s));
    w.collector.offline = false;
    EXPECT_TRUE(w.desktop->sender()->SendNow(10s));
    EXPECT_EQ(w.Delivered(), 3u);
    for (const auto& [id, times] : w.collector.Received()) EXPECT_EQ(times, 1) << id;

    w.collector.offline = true;
    w.Report(2);
    EXPECT_FALSE(w.desktop->sender()->SendNow(10s));
    w.store->SetInt("analytics_consent", 0);
    w.Seconds(2);
    EXPECT_EQ(w.desktop->outbox().Count(), 0u);
    w.collector.offline = false;
    EXPECT_FALSE(w.desktop->sender()->SendNow(10s));
    EXPECT_EQ(w.Delivered(), 3u);
    EXPECT_EQ(w.recorder.reports.size(), 7u);
    for (const auto& l : w.log.lines) EXPECT_EQ(l.find("0123456789abcdef"), std::string::npos) << l;
}

// The game that quits takes the reminders it showed off the desktop, as a click on one would
// reach nobody; one the player already dismissed is left alone.
TEST(DesktopServices, TheRemindersTheGameShowedLeaveWithIt) {
    DesktopWorld w;
    auto& notifications = static_cast<DesktopNotifications&>(*w.rt->services.notifications);
    const LocalDateTime hourAgo = LocalDateTime::FromSecondsSinceEpoch(
        DesktopNotifications::SystemLocalNow().SecondsSinceEpoch() - 3600);
    for (int id : {1, 2})
        notifications.ScheduleRepeating({hourAgo, 86400, "Sudoku", "Keep your brain active!", id});
    w.Seconds(1);
    ASSERT_EQ(w.daemon->Calls().size(), 2u);  // shown as 7 and 8
    Closed(*w.daemon, 8, 2);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (notifications.answer() == DesktopNotifications::Answer::None &&
           std::chrono::steady_clock::now() < until) {
        w.Seconds(1);
        std::this_thread::yield();
    }
    ASSERT_EQ(notifications.answer(), DesktopNotifications::Answer::Closed);
    EXPECT_EQ(w.daemon->Calls().size(), 2u);  // nothing is closed while the game runs

    w.rt.reset();
    w.desktop.reset();
    const std::vector<std::string> calls = w.daemon->Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()),
              std::vector<std::string>{"CloseNotification (7,)"});
}

// A settings file whose daily reminder came due an hour ago, while the game was closed.
fs::path FileWithADueReminder(const std::string& name) {
    const fs::path file =
        fs::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()) + ".sqlite");
    fs::remove(file);
    auto schedule = NotificationSchedule::Open(file, nullptr);
    const LocalDateTime hourAgo = LocalDateTime::FromSecondsSinceEpoch(
        DesktopNotifications::SystemLocalNow().SecondsSinceEpoch() - 3600);
    schedule->Replace({hourAgo, 86400, "Sudoku", "Keep your brain active!", 1, -1});
    return file;
}

// `sudoku --remind` shows a showing that came due while the game was closed, once; without a
// notification service it says so, shows nothing and fails, and the showing stays due.
TEST(DesktopServices, RemindShowsWhatIsDueOnce) {
    for (bool withDaemon : {true, false}) {
        TestBus bus;
        auto daemon = withDaemon ? MakeNotificationService(bus.Address()) : nullptr;
        const fs::path file = FileWithADueReminder("remind");
        RecordingLog log;
        for (int run : {1, 2}) {
            const DesktopServices::Reminded r =
                DesktopServices::Remind(file, &log, 0, bus.Address());
            EXPECT_EQ(r.shown, withDaemon && run == 1 ? 1 : 0) << run;
            EXPECT_EQ(r.failed, !withDaemon) << run;
            EXPECT_FALSE(r.clicked);
        }
        if (daemon) {
            EXPECT_THAT(daemon->Calls(), testing::Contains(testing::StartsWith("Notify")));
        } else {
            EXPECT_THAT(log.lines,
                        testing::Contains(testing::HasSubstr("no notification service")));
        }
        fs::remove(file);
    }
}

// `sudoku --remind` waits for the player's answer to the reminder it showed: a click asks for
// the game; a reminder that expired or was dismissed ends the run; one still there when the
// wait is over is taken off the desktop, since its click would reach nobody.
TEST(DesktopServices, RemindWaitsForTheClickOnWhatItShowed) {
    enum class Player { Clicks, LetsItExpire, Dismisses, DoesNothing };
    for (Player player :
         {Player::Clicks, Player::LetsItExpire, Player::Dismisses, Player::DoesNothing}) {
        TestBus bus;
        auto daemon = MakeNotificationService(bus.Address());
        const fs::path file = FileWithADueReminder("remind_answer");
        RecordingLog log;
        const int waitMs = player == Player::DoesNothing ? 0 : 60000;  // a bound, never reached
        std::thread player_([&] {
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (daemon->Calls().empty() && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            Closed(*daemon, 99, 2);             // another program's notification
            Click(*daemon, 7, "other-action");  // not the default action
            if (player == Player::Clicks) Click(*daemon, 7);
            if (player == Player::Clicks || player == Player::Dismisses) Closed(*daemon, 7, 2);
            if (player == Player::LetsItExpire) Closed(*daemon, 7, 1);
        });
        const DesktopServices::Reminded r =
            DesktopServices::Remind(file, &log, waitMs, bus.Address());
        player_.join();
        EXPECT_EQ(r.shown, 1);
        EXPECT_EQ(r.clicked, player == Player::Clicks);
        EXPECT_EQ(daemon->Calls().back() == "CloseNotification (7,)", player == Player::DoesNothing)
            << daemon->Calls().back();
        // The game that the click starts or brings forward hears it, once.
        {
            auto schedule = NotificationSchedule::Open(file, nullptr);
            FreedesktopNotifier notifier(bus.Address(), nullptr);
            DesktopNotifications game(*schedule, notifier, nullptr);
            std::vector<std::string> heard;
            game.SetClickedHandler([&](const ReceivedNotification& n) {
                heard.push_back(std::to_string(n.id) + " " + n.text);
            });
            game.HearClicksKeptForTheGame();
            EXPECT_EQ(heard, player == Player::Clicks
                                 ? std::vector<std::string>{"1 Keep your brain active!"}
                                 : std::vector<std::string>{});
        }
        fs::remove(file);
    }
}

}  // namespace
