#include "backends/linux/FreedesktopNotifier.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeDbusService.h"
#include "NotificationsFake.h"
#include "platform/fakes/RecordingLog.h"

namespace {

using testing::HasSubstr;

std::string Print(GVariant* v) {
    g_variant_ref_sink(v);
    gchar* t = g_variant_print(v, FALSE);
    std::string s = t;
    g_free(t);
    g_variant_unref(v);
    return s;
}

// The desktop entry hint and the icon are the desktop id, by which the service finds the game.
TEST(FreedesktopNotifier, NotifyCarriesTheTextsADefaultActionAndTheDesktopEntry) {
    EXPECT_EQ(Print(FreedesktopNotifier::NotifyParameters(
                  "Sudoku", "Keep your brain active!\xf0\x9f\x92\xa1", 9)),
              "('Sudoku', 9, 'io.github.sudokugame.Sudoku', 'Sudoku', 'Keep your brain active!💡', "
              "['default', 'Open Sudoku'], {'desktop-entry': <'io.github.sudokugame.Sudoku'>, "
              "'urgency': <byte 0x01>}, -1)");
    // Bytes that are not UTF-8 would make GLib refuse the whole message; they are replaced.
    EXPECT_THAT(Print(FreedesktopNotifier::NotifyParameters("a\xff", "b", 0)),
                HasSubstr("'a\xef\xbf\xbd'"));
}

// Waits, without sleeping, until a click has come through or a generous bound has passed.
template <class Done>
bool PumpUntil(FreedesktopNotifier& n, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        n.Pump();
        std::this_thread::yield();
    }
    return done();
}

TEST(FreedesktopNotifier, ShowsThroughTheServiceAndReportsDefaultClicks) {
    TestBus bus;
    auto service = MakeNotificationService(bus.Address());
    RecordingLog log;
    FreedesktopNotifier n(bus.Address(), &log);
    std::vector<uint32_t> clicked;
    n.SetClickedHandler([&](uint32_t id) { clicked.push_back(id); });
    std::atomic<int> wakes{0};  // a sleeping game loop is woken for the click
    n.WakeOnSignal([&] { ++wakes; });

    EXPECT_EQ(n.Show("Sudoku", "text", 0), 7u);
    EXPECT_EQ(n.Show("Sudoku", "again", 7), 8u);
    EXPECT_THAT(
        service->Calls(),
        testing::ElementsAre(HasSubstr("0, 'io.github.sudokugame.Sudoku', 'Sudoku', 'text'"),
                             HasSubstr("7, 'io.github.sudokugame.Sudoku', 'Sudoku', 'again'")));
    Click(*service, 8, "other-action");  // only the default action is a tap on the reminder
    Click(*service, 8);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (wakes < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_GE(wakes, 2);
    EXPECT_TRUE(PumpUntil(n, [&] { return !clicked.empty(); }));
    EXPECT_EQ(clicked, std::vector<uint32_t>{8});
    EXPECT_TRUE(log.lines.empty());
}

// The icon goes as a file:// address when the game's picture is there, which every service
// reads; otherwise as the desktop id, the name of the installed themed icon.
TEST(FreedesktopNotifier, TheIconIsTheGamesPictureWhenThereIsOne) {
    TestBus bus;
    auto service = MakeNotificationService(bus.Address());
    FreedesktopNotifier n(bus.Address(), nullptr);
    const std::string picture = testing::TempDir() + "/sudoku icon.png";
    { std::ofstream(picture) << "png"; }
    n.SetIconFile(picture);
    n.Show("Sudoku", "a", 0);
    n.SetIconFile(testing::TempDir() + "/no-such-icon.png");
    n.Show("Sudoku", "b", 0);
    n.SetIconFile("");
    n.Show("Sudoku", "c", 0);
    const auto calls = service->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_THAT(calls[0], HasSubstr(", 'file://" + testing::TempDir() + "/sudoku%20icon.png', "));
    EXPECT_THAT(calls[1], HasSubstr(", 'io.github.sudokugame.Sudoku', 'Sudoku', 'b'"));
    EXPECT_THAT(calls[2], HasSubstr(", 'io.github.sudokugame.Sudoku', 'Sudoku', 'c'"));
    std::remove(picture.c_str());
}

TEST(FreedesktopNotifier, AMissingServiceIsOneLogLine) {
    TestBus bus;
    RecordingLog log;
    FreedesktopNotifier n(bus.Address(), &log);
    EXPECT_EQ(n.Show("Sudoku", "text", 0), 0u);
    EXPECT_EQ(n.Show("Sudoku", "text", 0), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("no notification service"));

    RecordingLog noBus;
    FreedesktopNotifier without("unix:path=/nonexistent/bus", &noBus);
    EXPECT_EQ(without.Show("Sudoku", "text", 0), 0u);
    EXPECT_THAT(noBus.lines.at(0), HasSubstr("no session bus"));
}

}  // namespace
