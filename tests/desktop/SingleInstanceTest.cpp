#include "backends/desktop/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "platform/fakes/RecordingLog.h"

namespace fs = std::filesystem;

namespace {

// A fresh data folder per test, removed afterwards.
class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sudoku-single-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A client that speaks to the socket by hand: connected, nothing written yet.
    int RawClient(const fs::path& socketPath) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }

    fs::path dir_;
    RecordingLog log_;
};

TEST_F(SingleInstanceTest, TheFirstClaimReceivesWhatLaterLaunchesSendInOrder) {
    auto first = SingleInstance::Claim(dir_, &log_);
    ASSERT_EQ(first->role(), SingleInstance::Role::Primary);
    EXPECT_TRUE(first->Receive().empty());

    for (const char* message : {"sudoku://open?namestring=3&levelstring=12", "", "second"}) {
        auto later = SingleInstance::Claim(dir_, &log_);
        ASSERT_EQ(later->role(), SingleInstance::Role::Secondary);
        EXPECT_TRUE(later->Send(message));
    }
    EXPECT_EQ(first->Receive(), (std::vector<std::string>{
                                    "sudoku://open?namestring=3&levelstring=12", "", "second"}));
    EXPECT_TRUE(first->Receive().empty());
    EXPECT_FALSE(first->Send("a primary sends nothing"));
}

TEST_F(SingleInstanceTest, EachDataFolderHasItsOwnGame) {
    fs::create_directories(dir_ / "other");
    auto a = SingleInstance::Claim(dir_, &log_);
    auto b = SingleInstance::Claim(dir_ / "other", &log_);
    EXPECT_EQ(a->role(), SingleInstance::Role::Primary);
    EXPECT_EQ(b->role(), SingleInstance::Role::Primary);
}

TEST_F(SingleInstanceTest, TheNextGameAfterAnEndedOrCrashedOneTakesTheFolder) {
    fs::path socketPath;
    {
        auto first = SingleInstance::Claim(dir_, &log_);
        socketPath = first->socketPath();
    }
    EXPECT_FALSE(fs::exists(socketPath));  // an orderly end cleans up

    // A crashed game leaves its socket file, with nobody listening.
    int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(stale);
    ASSERT_TRUE(fs::exists(socketPath));

    auto next = SingleInstance::Claim(dir_, &log_);
    ASSERT_EQ(next->role(), SingleInstance::Role::Primary);
    EXPECT_TRUE(SingleInstance::Claim(dir_, &log_)->Send("hello"));
    EXPECT_EQ(next->Receive(), std::vector<std::string>{"hello"});
}

TEST_F(SingleInstanceTest, AMessageIsDeliveredOnlyWhenItsSenderHasFinished) {
    auto game = SingleInstance::Claim(dir_, &log_);
    int fd = RawClient(game->socketPath());
    ASSERT_EQ(write(fd, "sudoku://open?", 14), 14);
    EXPECT_TRUE(game->Receive().empty());
    ASSERT_EQ(write(fd, "namestring=1", 12), 12);
    EXPECT_TRUE(game->Receive().empty());
    shutdown(fd, SHUT_WR);
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"sudoku://open?namestring=1"});
    close(fd);
}

TEST_F(SingleInstanceTest, OversizedMessagesAreDroppedOnBothSides) {
    auto game = SingleInstance::Claim(dir_, &log_);
    const std::string huge(SingleInstance::kMaxMessage + 1, 'x');
    EXPECT_FALSE(SingleInstance::Claim(dir_, &log_)->Send(huge));

    int fd = RawClient(game->socketPath());
    ASSERT_EQ(write(fd, huge.data(), huge.size()), static_cast<ssize_t>(huge.size()));
    shutdown(fd, SHUT_WR);
    EXPECT_TRUE(game->Receive().empty());
    close(fd);
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_NE(log_.lines.back().find("dropped"), std::string::npos) << log_.lines.back();

    EXPECT_TRUE(SingleInstance::Claim(dir_, &log_)->Send("after"));  // still listening
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"after"});
}

TEST_F(SingleInstanceTest, SendersThatNeverFinishGiveWayToNewOnes) {
    auto game = SingleInstance::Claim(dir_, &log_);
    std::vector<int> stuck;
    for (size_t i = 0; i < SingleInstance::kMaxPending; ++i) {
        stuck.push_back(RawClient(game->socketPath()));
        game->Receive();
    }
    EXPECT_TRUE(SingleInstance::Claim(dir_, &log_)->Send("through"));
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"through"});
    for (int fd : stuck) close(fd);
}

TEST_F(SingleInstanceTest, ADeepDataFolderKeepsItsSocketInTheRuntimeFolder) {
    fs::path deep = dir_ / std::string(120, 'd');
    fs::create_directories(deep);
    auto game = SingleInstance::Claim(deep, &log_);
    ASSERT_EQ(game->role(), SingleInstance::Role::Primary);
    EXPECT_LT(game->socketPath().native().size(), 108u);
    EXPECT_TRUE(SingleInstance::Claim(deep, &log_)->Send("deep"));
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"deep"});
}

// However a launch writes the folder's path (here padded with "./" past the socket name's
// 108 bytes, or relative), it meets the game already running on that folder.
TEST_F(SingleInstanceTest, TheSameFolderUnderAnotherSpellingMeetsTheRunningGame) {
    auto game = SingleInstance::Claim(dir_, &log_);
    ASSERT_EQ(game->role(), SingleInstance::Role::Primary);
    std::string padded = dir_.string();
    while (padded.size() < 120) padded += "/.";
    const fs::path before = fs::current_path();
    fs::current_path(dir_.parent_path());
    const fs::path relative = dir_.filename();
    for (const fs::path& spelling : {fs::path(padded), relative}) {
        SCOPED_TRACE(spelling.string());
        auto later = SingleInstance::Claim(spelling, &log_);
        EXPECT_EQ(later->role(), SingleInstance::Role::Secondary);
        EXPECT_EQ(later->socketPath(), game->socketPath());
        EXPECT_TRUE(later->Send("same folder"));
    }
    fs::current_path(before);
    EXPECT_EQ(game->Receive(), (std::vector<std::string>{"same folder", "same folder"}));
}

// A running game that takes no connections (stopped, hanging) fills its backlog; a later
// launch gives up on it instead of waiting for ever.
TEST_F(SingleInstanceTest, ALaterLaunchGivesUpOnAGameThatTakesNoConnections) {
    auto game = SingleInstance::Claim(dir_, &log_);
    std::vector<int> queued;
    for (size_t i = 0; i < SingleInstance::kMaxPending + 4; ++i) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, game->socketPath().c_str(), sizeof addr.sun_path - 1);
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // queued, or refused
        queued.push_back(fd);
    }
    auto later = SingleInstance::Claim(dir_, &log_);
    EXPECT_FALSE(later->Send("hello"));
    EXPECT_NE(log_.lines.back().find("cannot reach the running game"), std::string::npos);
    for (int fd : queued) close(fd);
}

TEST_F(SingleInstanceTest, TheWatcherWakesTheLoopForEachSenderAndWaitsForReceive) {
    auto game = SingleInstance::Claim(dir_, &log_);
    std::mutex m;
    std::condition_variable cv;
    int wakes = 0;
    game->StartWatcher([&] {
        std::lock_guard<std::mutex> lock(m);
        ++wakes;
        cv.notify_all();
    });
    auto waitForWakes = [&](int n) {
        std::unique_lock<std::mutex> lock(m);
        // A guard against a hang, not a measurement: the wake comes at once.
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return wakes >= n; });
    };
    ASSERT_TRUE(SingleInstance::Claim(dir_, &log_)->Send("one"));
    ASSERT_TRUE(waitForWakes(1));
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"one"});
    ASSERT_TRUE(SingleInstance::Claim(dir_, &log_)->Send("two"));
    ASSERT_TRUE(waitForWakes(2));
    EXPECT_EQ(game->Receive(), std::vector<std::string>{"two"});
}

}  // namespace
