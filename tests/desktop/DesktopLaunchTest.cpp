#include "backends/desktop/DesktopLaunch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backends/desktop/SingleInstance.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/RecordingLog.h"

namespace fs = std::filesystem;

namespace {
using Extras = std::map<std::string, std::string>;

TEST(DesktopLaunch, ExtrasComeFromTheOptionsAndALinkReplacesThemNameByName) {
    struct Case {
        Extras flags;
        std::optional<std::string> link;
        Extras extras;
        const char* logged;  // the log line, "" for none
    } cases[] = {
        {{}, std::nullopt, {}, ""},
        {{{"namestring", "1"}, {"levelstring", "2"}},
         std::nullopt,
         {{"namestring", "1"}, {"levelstring", "2"}},
         ""},
        {{{"namestring", "1"}, {"levelstring", "2"}},
         "sudoku://open?levelstring=%37",
         {{"namestring", "1"}, {"levelstring", "7"}},
         "Launch link: sudoku://open?levelstring=%37"},
        {{{"namestring", "1"}},
         "sudoku://open?namestring=%4",
         {{"namestring", "1"}},
         "Launch link ignored: a broken %-escape in \"namestring=%4\": "
         "sudoku://open?namestring=%4"},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        DesktopLaunch launch(c.flags, c.link, &log);
        EXPECT_EQ(launch.extras()->extras(), c.extras) << c.link.value_or("-");
        if (*c.logged) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], c.logged);
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

TEST(DesktopLaunch, LaterLaunchesGoToTheRunningGameAndHeadlessOnesWithoutALinkMayNotPlay) {
    fs::path dir = fs::temp_directory_path() / ("sudoku-launch-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        RecordingLog log;
        Services services;
        services.log = &log;
        Runtime rt(services);
        DesktopLaunch game({}, "sudoku://open?namestring=3&levelstring=12", &log);
        EXPECT_FALSE(game.HandOff(dir, true));  // the first launch is the game
        int launches = 0;
        game.AddReceiver(rt.scene(), nullptr, [&] { ++launches; });
        ASSERT_NE(rt.scene().Find("launchLinks"), nullptr);

        struct Case {
            std::optional<std::string> link;
            bool headless;
            bool handedOff;
        } cases[] = {
            {"sudoku://open?namestring=1&levelstring=4", true, true},
            {"sudoku://open?namestring=2", false, true},
            {std::nullopt, false, true},    // a plain launch brings the window forward
            {std::nullopt, true, false},    // a script on the same folder may not play there
            {"sudoku://bad", false, true},  // malformed: handed on as a plain launch
        };
        for (const Case& c : cases) {
            DesktopLaunch later({}, c.link, &log);
            EXPECT_EQ(later.HandOff(dir, c.headless), c.handedOff) << c.link.value_or("-");
            EXPECT_EQ(later.HeldElsewhere(), !c.handedOff) << c.link.value_or("-");
            later.AddReceiver(rt.scene(), nullptr,
                              nullptr);  // adds nothing: it does not hold the folder
        }
        EXPECT_EQ(rt.scene().root().children().size(), 1u);

        log.lines.clear();
        for (int i = 0; i < 30; ++i) rt.Frame(FrameDeltaAt60(i));
        EXPECT_EQ(launches, 4);
        EXPECT_EQ(log.lines, (std::vector<std::string>{
                                 "Link from a later launch: levelstring \"4\" namestring \"1\"",
                                 "Link from a later launch: namestring \"2\""}));
    }
    fs::remove_all(dir);
}

}  // namespace
