#include "backends/desktop/LinkReceiver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "backends/desktop/LaunchExtras.h"
#include "backends/desktop/SingleInstance.h"
#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;
namespace fs = std::filesystem;

namespace {

// Level n of every mode: the solution with cells n+1 and 40 open, so levels differ.
DataGame NumberedLevel(int n) {
    return Level(WithOpen({n + 1, 40}));
}

// A game that has run its start: Easy level 2 resumed from its saved board, Hard played before.
struct RunningGame {
    BoardWorld w{false};
    LinkReceiver* receiver = nullptr;
    int launches = 0;

    explicit RunningGame(SingleInstance* channel = nullptr) {
        for (const char* prefix :
             {"Tutorial/Level_", "Easy/Level_", "Medium/Level_", "Hard/Level_", "Expert/Level_"})
            for (int n = 0; n < 13; ++n)
                w.resources.Add(prefix + std::to_string(n), ToJson(NumberedLevel(n)));
        w.sm->totalEasyLevel = w.sm->totalMediumLevel = w.sm->totalHardLevel = 13;
        w.store.SetString("tutorial", "finished");
        w.store.SetInt("GameMode", 1);
        w.store.SetInt("LastLoaded_Easy", 2);
        w.store.SetInt("LastLoaded_Hard", 5);
        w.store.SetString("savedGame", ToJson(NumberedLevel(2)));
        receiver = w.rt->scene().root().AddChild("links")->Add<LinkReceiver>(channel, w.sm);
        receiver->onLaunch = [this] { ++launches; };
        w.Seconds(0.5f);  // start decided, links taken from here on
    }
    bool LogHas(const std::string& part) const {
        return std::any_of(w.log.lines.begin(), w.log.lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST(LinkReceiver, ALaterLinkOpensItsLevelInTheRunningGame) {
    RunningGame g;
    ASSERT_EQ(g.w.Digits(), WithOpen({3, 40}));  // Easy level 2, resumed
    g.receiver->Handle("sudoku://open?namestring=3&levelstring=%31%32");
    g.w.Frames(1);  // the link sequence waits one frame
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Hard);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_Hard"), 12);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_l_Hard"), -1);
    EXPECT_EQ(g.w.Digits(), WithOpen({13, 40}));
    EXPECT_EQ(GameManager::GameTime(), 0);
    EXPECT_EQ(g.launches, 1);
    EXPECT_TRUE(g.LogHas("Link from a later launch: levelstring \"12\" namestring \"3\""));

    g.receiver->LaunchExtrasArrived({{"namestring", "1"}, {"levelstring", "4"}});  // and again
    g.w.Frames(1);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy);
    EXPECT_EQ(g.w.Digits(), WithOpen({5, 40}));
}

// The game decides as at a launch with that link: the level it names, in a mode never
// played too.
TEST(LinkReceiver, ALinkToAModeNeverPlayedOpensTheLevelItNames) {
    RunningGame g;
    g.receiver->LaunchExtrasArrived({{"namestring", "2"}, {"levelstring", "9"}});
    g.w.Seconds(3);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Medium);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_Medium"), 9);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_l_Medium"), -1);
    EXPECT_EQ(g.w.Digits(), WithOpen({10, 40}));
}

// A link that arrives while a new game waits for its probe, or while a result shows, waits
// for that sequence to end instead of starting a second one beside it.
TEST(LinkReceiver, ALinkDuringANewGameWaitsForItToEnd) {
    RunningGame g;
    g.w.http.Hold();
    g.w.sm->StartHard();
    g.receiver->LaunchExtrasArrived({{"namestring", "1"}, {"levelstring", "7"}});
    g.w.Seconds(1);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_Easy"), 2);  // neither game has loaded yet
    g.w.http.Release();
    g.w.Seconds(1);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy);  // the new Hard game, then the link
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_Hard"), 6);
    EXPECT_EQ(g.w.store.GetInt("LastLoaded_Easy"), 7);
    EXPECT_EQ(g.w.Digits(), WithOpen({8, 40}));
}

TEST(LinkReceiver, LinksTheReaderRefusesOrThatAreMalformedLeaveTheGameAsItIs) {
    struct Case {
        const char* message;
        const char* logged;  // part of the log line; "" for none
    } cases[] = {
        {"sudoku://open?namestring=x&levelstring=3", "Launch link ignored"},
        {"sudoku://open?namestring=9&levelstring=3", "Launch link ignored"},
        {"sudoku://open?levelstring=3", ""},  // no "namestring": no link at all
        {"sudoku://open?namestring=3&levelstring=%zz", "Link from a later launch ignored"},
        {"https://example.org/?namestring=3", "Link from a later launch ignored"},
        {"", ""},  // a plain launch
    };
    for (const Case& c : cases) {
        RunningGame g;
        g.receiver->Handle(c.message);
        g.w.Seconds(1);
        EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy) << c.message;
        EXPECT_EQ(g.w.Digits(), WithOpen({3, 40})) << c.message;
        EXPECT_EQ(g.launches, 1) << c.message;
        if (*c.logged) {
            EXPECT_TRUE(g.LogHas(c.logged)) << c.message;
        }
    }
}

TEST(LinkReceiver, LinksFromTheChannelWaitUntilTheStartHasDecided) {
    fs::path dir = fs::temp_directory_path() / ("sudoku-receiver-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        auto channel = SingleInstance::Claim(dir, nullptr);
        ASSERT_EQ(channel->role(), SingleInstance::Role::Primary);
        BoardWorld w(false);
        for (int n = 0; n < 13; ++n)
            w.resources.Add("Hard/Level_" + std::to_string(n), ToJson(NumberedLevel(n)));
        w.store.SetString("tutorial", "finished");
        w.store.SetInt("LastLoaded_Hard", 5);
        w.sm->totalHardLevel = 13;
        w.rt->scene().root().AddChild("links")->Add<LinkReceiver>(channel.get(), w.sm);
        ASSERT_TRUE(
            SingleInstance::Claim(dir, nullptr)->Send("sudoku://open?namestring=3&levelstring=7"));
        w.Frames(12);  // 0.2 s: still settling, the link waits in the channel
        EXPECT_NE(w.store.GetInt("LastLoaded_Hard"), 7);
        w.Frames(12);
        EXPECT_EQ(GameManager::GameMode(), GameModeType::Hard);
        EXPECT_EQ(w.store.GetInt("LastLoaded_Hard"), 7);
        EXPECT_EQ(w.Digits(), WithOpen({8, 40}));
    }
    fs::remove_all(dir);
}

}  // namespace
