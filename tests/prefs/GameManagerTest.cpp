#include "prefs/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/FrameTiming.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingToast.h"

namespace {

struct GameManagerTest : testing::Test {
    MemorySettingsStore store;
    RecordingToast toast;
    Runtime rt{Services{.store = &store, .toast = &toast}};
    uint64_t frame = 0;

    void TearDown() override {
        GameManager::onDayOrNightWritten = nullptr;
        GameManager::onShowRestOfNumWritten = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(FrameDeltaAt60(frame++));
    }
    void PressBack() {
        rt.input().PressKey(Key::Back);
        Frames(1);
    }
};

TEST_F(GameManagerTest, AFreshStoreReadsAsAFreshInstall) {
    EXPECT_TRUE(GameManager::IsGamePause());
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Training);
    EXPECT_EQ(GameManager::GameTime(), 0);
    EXPECT_EQ(GameManager::ThemeTimeDelta(), 0);
    EXPECT_TRUE(GameManager::HighlightDuplicate());
    EXPECT_TRUE(GameManager::HighlightIdenticalNumbers());
    EXPECT_TRUE(GameManager::AutoRemoveNotes());
    EXPECT_FALSE(GameManager::DayOrNight());
    EXPECT_TRUE(GameManager::ShowRestOfNum());
    EXPECT_EQ(GameManager::Hints(), 1);
    EXPECT_EQ(GameManager::LastLoaded(), -1);
    EXPECT_EQ(GameManager::LastLoadedLink(), -1);
    EXPECT_EQ(GameManager::HighScoreTime(), 0);
    auto saved = GameManager::SavedGame();
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_TRUE(saved->blocks.empty());
    EXPECT_EQ(store.size(), 0u);  // reading writes nothing
}

TEST_F(GameManagerTest, FlagsReadTrueOnlyForAStoredOne) {
    struct Flag {
        const char* key;
        bool (*read)();
        void (*write)(bool);
    } flags[] = {
        {"isGamePause", GameManager::IsGamePause, GameManager::IsGamePause},
        {"HighlightDuplicate", GameManager::HighlightDuplicate, GameManager::HighlightDuplicate},
        {"HighlightIdenticalNumbers", GameManager::HighlightIdenticalNumbers,
         GameManager::HighlightIdenticalNumbers},
        {"AutoRemoveNotes", GameManager::AutoRemoveNotes, GameManager::AutoRemoveNotes},
        {"DayOrNight", GameManager::DayOrNight, GameManager::DayOrNight},
        {"ShowRestOfNum", GameManager::ShowRestOfNum, GameManager::ShowRestOfNum},
    };
    struct Stored {
        StoreValue value;
        bool reads;
    } stored[] = {{1, true},   {2, false},    {0, false},
                  {-1, false}, {1.0f, false}, {std::string("1"), false}};
    for (const Flag& f : flags) {
        for (const Stored& s : stored) {
            store.Set(f.key, s.value);
            EXPECT_EQ(f.read(), s.reads) << f.key;
        }
        f.write(true);
        EXPECT_EQ(store.Get(f.key), StoreValue{1}) << f.key;
        f.write(false);
        EXPECT_EQ(store.Get(f.key), StoreValue{0}) << f.key;
    }
}

TEST_F(GameManagerTest, PlainValuesAreStoredUnderTheirKeys) {
    GameManager::GameTime(75);
    GameManager::ThemeTimeDelta(12.5f);
    GameManager::Hints(0);
    GameManager::GameMode(GameModeType::Expert);
    EXPECT_EQ(store.Get("GameTime"), StoreValue{75.0f});
    EXPECT_EQ(store.Get("ThemeTimeDelta"), StoreValue{12.5f});
    EXPECT_EQ(store.Get("Hints"), StoreValue{0});
    EXPECT_EQ(store.Get("GameMode"), StoreValue{4});
    EXPECT_EQ(GameManager::GameTime(), 75);
    EXPECT_EQ(GameManager::Hints(), 0);
    store.SetInt("Hints", -3);  // out of range values come back as they are
    EXPECT_EQ(GameManager::Hints(), -3);
}

TEST_F(GameManagerTest, PerModeKeysFollowTheCurrentMode) {
    store.SetString("tutorial", "finished");
    GameManager::GameMode(GameModeType::Hard);
    GameManager::HighScoreTime(300);
    GameManager::LastLoaded(4);
    GameManager::LastLoadedLink(9);
    EXPECT_EQ(store.Get("HighScoreHard"), StoreValue{300.0f});
    EXPECT_EQ(store.Get("LastLoaded_Hard"), StoreValue{4});
    EXPECT_EQ(store.Get("LastLoaded_l_Hard"), StoreValue{9});
    EXPECT_FALSE(store.HasKey("HighScoreEasy"));

    GameManager::GameMode(GameModeType::Easy);
    EXPECT_EQ(GameManager::HighScoreTime(), 0);
    EXPECT_EQ(GameManager::LastLoaded(), -1);
    EXPECT_EQ(GameManager::LastLoadedLink(), -1);
    GameManager::GameMode(GameModeType::Hard);
    EXPECT_EQ(GameManager::HighScoreTime(), 300);
    EXPECT_EQ(GameManager::LastLoaded(), 4);
    EXPECT_EQ(GameManager::LastLoadedLink(), 9);

    store.SetInt("GameMode", 7);  // a number that is no mode gives keys with the number
    GameManager::LastLoaded(2);
    EXPECT_EQ(store.Get("LastLoaded_7"), StoreValue{2});
    EXPECT_EQ(GameManager::GameMode(), static_cast<GameModeType>(7));
}

TEST_F(GameManagerTest, LastLoadedIsMinusOneUntilTheTutorialHasEnded) {
    GameManager::GameMode(GameModeType::Easy);
    store.SetInt("LastLoaded_Easy", 5);
    EXPECT_EQ(GameManager::LastLoaded(), -1);
    GameManager::LastLoaded(6);  // writing still stores
    EXPECT_EQ(store.Get("LastLoaded_Easy"), StoreValue{6});
    store.SetString("tutorial", "finished");
    EXPECT_EQ(GameManager::LastLoaded(), 6);
}

TEST_F(GameManagerTest, SavedGameIsReadAfreshAndUnreadableTextIsAnError) {
    DataGame game;
    game.blocks.resize(81);
    game.blocks[40] = DataBlock{5, true, 5, {false, true}};
    GameManager::SavedGame(game);
    EXPECT_EQ(store.GetString("savedGame"), ToJson(game));

    auto first = GameManager::SavedGame();
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(*first, game);
    first.value().blocks.clear();  // a reader's copy changes nothing stored
    EXPECT_EQ(GameManager::SavedGame()->blocks.size(), 81u);

    store.SetString("savedGame", "{\"blocks\":[{\"num\":1}]}");
    auto bad = GameManager::SavedGame();
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "DataGame.blocks[0] has no member \"canEdit\"");
    store.SetInt("savedGame", 1);
    EXPECT_FALSE(GameManager::SavedGame().ok());
}

TEST_F(GameManagerTest, DayOrNightReportsBeforeStoringAndShowRestOfNumAfter) {
    std::vector<std::string> heard;
    GameManager::onDayOrNightWritten = [&](bool on) {
        heard.push_back(std::string(on ? "night" : "day") +
                        " stored=" + std::to_string(store.GetInt("DayOrNight", -1)));
    };
    GameManager::onShowRestOfNumWritten = [&](bool on) {
        heard.push_back(std::string(on ? "show" : "hide") +
                        " stored=" + std::to_string(store.GetInt("ShowRestOfNum", -1)));
    };
    GameManager::DayOrNight(false);
    GameManager::DayOrNight(false);
    GameManager::DayOrNight(true);
    GameManager::ShowRestOfNum(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"day stored=-1", "day stored=0", "night stored=0",
                                               "hide stored=0"}));
}

TEST(GameManagerWithoutStore, ReadsFreshInstallValuesAndDropsWrites) {
    for (int withRuntime = 0; withRuntime < 2; ++withRuntime) {
        std::unique_ptr<Runtime> rt;
        if (withRuntime) rt = std::make_unique<Runtime>(Services{});
        GameManager::Hints(5);
        GameManager::DayOrNight(true);
        EXPECT_EQ(GameManager::Hints(), 1);
        EXPECT_FALSE(GameManager::DayOrNight());
        EXPECT_TRUE(GameManager::IsGamePause());
        EXPECT_TRUE(GameManager::SavedGame().ok());
    }
}

TEST(GameManagerTime, GetTimeString) {
    struct Case {
        int32_t t;
        const char* text;
    } cases[] = {
        {0, "00 : 00"},
        {59, "00 : 59"},
        {75, "01 : 15"},
        {3599, "59 : 59"},
        {3600, "01 : 00 : 00"},
        {3725, "01 : 02 : 05"},
        {360000, "100 : 00 : 00"},
        {-75, "01 : 15"},
        {-3661, "01 : 01 : 01"},
        {std::numeric_limits<int32_t>::min(), "596523 : 14 : 08"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::GetTimeString(c.t), c.text) << c.t;
}

TEST(GameManagerTime, ToWholeSecondsTruncatesTowardZeroAndClamps) {
    struct Case {
        float seconds;
        int32_t whole;
    } cases[] = {
        {0, 0},
        {75.9f, 75},
        {-75.9f, -75},
        {1e20f, std::numeric_limits<int32_t>::max()},
        {-1e20f, std::numeric_limits<int32_t>::min()},
        {std::nanf(""), 0},
        {INFINITY, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::ToWholeSeconds(c.seconds), c.whole) << c.seconds;
}

TEST_F(GameManagerTest, ScorestateFillsTheLabelsOfModesWithABestTime) {
    Element* e = rt.scene().root().AddChild("GameManager");
    Label* labels[5];
    const char* names[] = {"tutorial", "easy", "medium", "hard", "expert"};
    for (int i = 0; i < 5; ++i) {
        labels[i] = e->AddChild(names[i])->Add<Label>();
        labels[i]->text = "--";
    }
    auto* gm = e->Add<GameManager>();
    gm->scoretexttutorial = labels[0];
    gm->scoretexteasy = labels[1];
    gm->scoretextmedium = labels[2];
    gm->scoretexthard = labels[3];
    gm->scoretextexpert = labels[4];
    store.SetFloat("HighScoreTraining", 75.9f);
    store.SetFloat("HighScoreHard", 3725);
    store.SetFloat("HighScoreExpert", 0);  // a stored 0 still counts as a stored key

    Frames(1);  // the first frame runs scorestate
    EXPECT_EQ(labels[0]->text, "01 : 15");
    EXPECT_EQ(labels[1]->text, "--");
    EXPECT_EQ(labels[2]->text, "--");
    EXPECT_EQ(labels[3]->text, "01 : 02 : 05");
    EXPECT_EQ(labels[4]->text, "00 : 00");

    store.SetFloat("HighScoreEasy", 59);
    Frames(1);  // later frames leave the labels alone until the next start
    EXPECT_EQ(labels[1]->text, "--");

    // a best time written through the property shows at once, with the others
    GameManager::GameMode(GameModeType::Medium);
    GameManager::HighScoreTime(42);
    EXPECT_EQ(labels[1]->text, "00 : 59");
    EXPECT_EQ(labels[2]->text, "00 : 42");
}

TEST_F(GameManagerTest, BackPressesTwoSecondsApartQuit) {
    auto* gm = rt.scene().root().AddChild("GameManager")->Add<GameManager>();
    EXPECT_EQ(gm->lastPressedTime, -10);
    Frames(59);
    PressBack();  // at 1.0 s
    ASSERT_EQ(toast.shown.size(), 1u);
    EXPECT_EQ(toast.shown[0], (RecordingToast::Shown{"Press back again to quit game", 1.5f}));
    EXPECT_EQ(gm->lastPressedTime, 1.0f);
    EXPECT_FALSE(rt.quitRequested);
    Frames(119);
    PressBack();  // at 3.0 s
    EXPECT_EQ(rt.clock.GameTime(), 3000000);
    EXPECT_TRUE(rt.quitRequested);
    EXPECT_EQ(toast.shown.size(), 1u);
}

TEST_F(GameManagerTest, BackPressesThreeSecondsApartWarnTwice) {
    rt.scene().root().AddChild("GameManager")->Add<GameManager>();
    Frames(59);
    PressBack();  // at 1.0 s
    Frames(179);
    PressBack();  // at 4.0 s
    EXPECT_EQ(rt.clock.GameTime(), 4000000);
    EXPECT_EQ(toast.shown.size(), 2u);
    EXPECT_FALSE(rt.quitRequested);
}

}  // namespace

// The store cannot keep progress for a while (a full disk): the player is told at once, again
// every five minutes while it lasts, and when progress is kept again.
TEST(GameManagerStoreWatch, ThePlayerIsToldWhenProgressIsNotKeptAndWhenItIsAgain) {
    struct FullDiskStore : MemorySettingsStore {
        bool unsaved = false;
        StoreTrouble Trouble() const override {
            return unsaved ? StoreTrouble::Full : StoreTrouble::None;
        }
    } store;
    RecordingToast toast;
    Runtime rt{Services{.store = &store, .toast = &toast}};
    uint64_t frame = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt.Frame(FrameDeltaAt60(frame++));
    };
    rt.scene().root().AddChild("GameManager")->Add<GameManager>();
    frames(60);
    EXPECT_TRUE(toast.shown.empty());
    store.unsaved = true;
    frames(60 * 299);
    ASSERT_EQ(toast.shown.size(), 1u);
    EXPECT_EQ(toast.shown[0].text, "Progress is not being saved: the disk is full");
    frames(60 * 2);
    EXPECT_EQ(toast.shown.size(), 2u);
    store.unsaved = false;
    frames(60 * 400);
    ASSERT_EQ(toast.shown.size(), 3u);
    EXPECT_EQ(toast.shown[2].text, "Progress is saved again");
}

// A store whose file refuses writes while `cause` is not None; what is written meanwhile waits
// for a Retry that finds the file free.
struct RefusingStore : MemorySettingsStore {
    StoreTrouble cause = StoreTrouble::None;
    StoreTrouble pending = StoreTrouble::None;
    int retries = 0;
    void Set(const std::string& key, const StoreValue& value) override {
        MemorySettingsStore::Set(key, value);
        const bool caughtUp = pending == StoreTrouble::None;
        pending = cause;
        if (caughtUp && pending != StoreTrouble::None && onRefused) onRefused();
    }
    StoreTrouble Trouble() const override { return pending; }
    void Retry() override {
        ++retries;
        pending = cause;
    }
};

// A refused write is tried again every 3 s of real time, also while nothing else happens,
// until the file takes it; then the tries stop. The toast names the cause, and a refusal after
// the file had caught up is told again.
// The component over `Store`, its first frames to come.
template <class Store>
struct StoreWatchRig {
    Store store;
    RecordingToast toast;
    Runtime rt{Services{.store = &store, .toast = &toast}};
    uint64_t frame = 0;
    StoreWatchRig() { rt.scene().root().AddChild("GameManager")->Add<GameManager>(); }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) rt.Frame(FrameDeltaAt60(frame++));
    }
};

TEST(GameManagerStoreWatch, RefusedWritesAreRetriedOnATimerAndTheToastNamesTheCause) {
    StoreWatchRig<RefusingStore> rig;
    RefusingStore& store = rig.store;
    RecordingToast& toast = rig.toast;
    auto seconds = [&](double s) { rig.Seconds(s); };
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& t : toast.shown) out.push_back(t.text);
        return out;
    };
    const std::string busy =
        "Progress is not saved yet: another program is using the game's data. Trying again";
    const std::string full = "Progress is not being saved: the disk is full";
    const std::string again = "Progress is saved again";
    seconds(1);

    store.cause = StoreTrouble::Busy;  // another program holds the lock for 4 s
    store.SetString("savedGame", "{digit}");
    seconds(2.9);
    EXPECT_EQ(store.retries, 0);
    EXPECT_EQ(texts(), std::vector<std::string>{busy});
    seconds(0.2);
    EXPECT_EQ(store.retries, 1);
    seconds(1);
    store.cause = StoreTrouble::None;
    seconds(2);
    EXPECT_EQ(store.retries, 2);
    EXPECT_EQ(store.Trouble(), StoreTrouble::None);
    EXPECT_EQ(texts(), (std::vector<std::string>{busy, again}));
    seconds(30);
    EXPECT_EQ(store.retries, 2);  // nothing left to write: no more tries

    store.cause = StoreTrouble::Busy;
    store.SetInt("isGamePause", 1);
    seconds(1);
    EXPECT_EQ(texts(), (std::vector<std::string>{busy, again, busy}));
    store.cause = StoreTrouble::Full;
    seconds(3);
    EXPECT_EQ(texts(), (std::vector<std::string>{busy, again, busy, full}));
    EXPECT_EQ(store.retries, 3);
}

// The store's folder was deleted and made again: the player is told once, a frame later.
TEST(GameManagerStoreWatch, AStoreMadeAgainIsToldOnce) {
    StoreWatchRig<MemorySettingsStore> rig;
    rig.Seconds(0.1);
    ASSERT_TRUE(rig.store.onRecreated);
    rig.store.onRecreated();
    rig.Seconds(1);
    ASSERT_EQ(rig.toast.shown.size(), 1u);
    EXPECT_EQ(rig.toast.shown[0].text,
              "The game's data folder was deleted; it has been made again with your game");
}
