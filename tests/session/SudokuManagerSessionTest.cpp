// The session side of the board controller: start, new games, loading, resuming, saving, the
// board reveal, the probe, the result sequence and share links.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "board/SudokuManager.h"
#include "menus/MainMenu.h"
#include "platform/Animator.h"
#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

namespace {

const char* const kPrefixes[] = {"Tutorial/Level_", "Easy/Level_", "Medium/Level_", "Hard/Level_",
                                 "Expert/Level_"};

// Level n of every mode: the solution with cells n+1 and 40 open, so levels differ.
DataGame NumberedLevel(int n) {
    return Level(WithOpen({n + 1, 40}));
}

void AddLevels(BoardWorld& w, int perMode = 13) {
    for (const char* prefix : kPrefixes)
        for (int n = 0; n < perMode; ++n)
            w.resources.Add(prefix + std::to_string(n), ToJson(NumberedLevel(n)));
}

// The first frames: the board is built and the start sequence has decided, in the first one.
void StartUp(BoardWorld& w) {
    w.Frames(7);
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The probe run as the new-game sequence runs it; what it has given so far.
std::string Probe(BoardWorld& w, const std::string& url) {
    std::string html = "not run";
    w.rt->scheduler().Start(w.sm, w.sm->GetHtmlFromUri(url, &html));
    return html;
}

bool LogHas(const BoardWorld& w, const std::string& part) {
    return std::any_of(w.log.lines.begin(), w.log.lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(SudokuManagerSession, FreshInstallLoadsTheFirstTrainingLevelPausedWithoutAnAdStep) {
    BoardWorld w(false);
    AddLevels(w);
    w.http.AnswerAll(200, "MARK page");
    w.Frames(1);  // the first picture holds the level, not an empty grid
    EXPECT_EQ(w.Digits(), WithOpen({1, 40}));
    EXPECT_EQ(w.store.GetInt("LastLoaded_Training", -9), 0);
    EXPECT_EQ(w.store.GetInt("LastLoaded_l_Training", -9), -1);
    EXPECT_EQ(GameManager::GameTime(), 0);
    EXPECT_TRUE(GameManager::IsGamePause());
    EXPECT_FALSE(w.sm->LoadedAds->activeSelf());
    EXPECT_EQ(w.store.GetString("savedGame"), ToJson(NumberedLevel(0)));
    EXPECT_EQ(w.http.requests.size(), 1u);
    EXPECT_EQ(w.http.requests[0].url, "https://probe.test/");
}

TEST(SudokuManagerSession,
     WithTheMenuTheFirstLevelWaitsBehindThePauseDialogAndResumeStartsTheClock) {
    BoardWorld w(false);
    AddLevels(w);
    Element* menuElement = w.rt->scene().root().AddChild("menu");
    auto* menu = menuElement->Add<MainMenu>();
    menu->pauseDialoag = menuElement->AddChild("pauseDialoag");
    menu->timeLable = menuElement->AddChild("timeLable")->Add<Label>();
    StartUp(w);
    EXPECT_EQ(w.Digits(), WithOpen({1, 40}));
    EXPECT_TRUE(GameManager::IsGamePause());
    EXPECT_TRUE(menu->pauseDialoag->activeSelf());
    EXPECT_TRUE(w.Cell(1).upperBg->element()->activeSelf());
    EXPECT_EQ(menu->timeLable->text, "00 : 00");

    menu->ResumeGame(false);
    EXPECT_FALSE(menu->pauseDialoag->activeSelf());
    EXPECT_FALSE(w.Cell(1).upperBg->element()->activeSelf());
    w.Seconds(3);
    EXPECT_EQ(GameManager::GameTime(), 3);
    w.Select(1);
    w.sm->SetNumber(kSolution[1] - '0');
    EXPECT_EQ(w.Cell(1).num(), kSolution[1] - '0');
}

TEST(SudokuManagerSession, NewGamesPlayTheLevelsOfAModeInOrderAndWrapRound) {
    struct Case {
        GameModeType mode;
        int lastLoaded;  // -2: never loaded
        int expected;
        const char* started;  // the level-start report, "" for none
    };
    const Case cases[] = {
        {GameModeType::Easy, 4, 0, "Started_Easy"},  // Easy has 5 levels here
        {GameModeType::Easy, 1, 2, "Started_Easy"},
        {GameModeType::Easy, -2, 0, "Started_Easy"},
        {GameModeType::Medium, 0, 0, "Started_Medium"},
        {GameModeType::Hard, 0, 0, "Started_Hard"},
        {GameModeType::Expert, 0, 0, "Started_Expert"},
        {GameModeType::Training, 0, 1, ""},
        {GameModeType::Training, 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameModeName(c.mode) + " after " + std::to_string(c.lastLoaded));
        BoardWorld w(false);
        AddLevels(w);
        StartUp(w);
        w.store.SetString("tutorial", "finished");
        GameManager::GameMode(c.mode);
        if (c.lastLoaded == -2)
            w.store.DeleteKey("LastLoaded_" + GameModeName(c.mode));
        else
            GameManager::LastLoaded(c.lastLoaded);
        GameManager::GameTime(77);
        w.Events();
        w.rt->scheduler().Start(w.sm, w.sm->LoadNewGame());
        EXPECT_EQ(GameManager::LastLoaded(), c.expected);
        EXPECT_EQ(w.Digits(), WithOpen({c.expected + 1, 40}));
        EXPECT_EQ(GameManager::GameTime(), 0);
        const auto events = w.Events();
        EXPECT_EQ(Contains(events, c.started), *c.started != 0);
        EXPECT_TRUE(Contains(events, "g_started_game"));
        for (const char* other :
             {"Started_Easy", "Started_Medium", "Started_Hard", "Started_Expert"})
            if (std::string(other) != c.started) {
                EXPECT_FALSE(Contains(events, other)) << other;
            }
    }
}

TEST(SudokuManagerSession, ResumeBringsBackTheBoardRunningWithTheRevealOrPausedWithout) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        BoardWorld w(false);
        AddLevels(w);
        DataGame saved = NumberedLevel(3);
        saved.blocks[4].num = 9;  // a wrong entry
        saved.blocks[40].hintNum[1] = true;
        w.store.SetString("tutorial", "finished");
        w.store.SetInt("GameMode", 1);
        w.store.SetInt("LastLoaded_Easy", 3);
        w.store.SetFloat("GameTime", 42);
        w.store.SetInt("isGamePause", paused ? 1 : 0);
        w.store.SetString("savedGame", ToJson(saved));
        StartUp(w);

        EXPECT_EQ(w.Cell(4).num(), 9);
        EXPECT_TRUE(w.Cell(40).hintNum()[1]);
        EXPECT_EQ(GameManager::GameTime(), 42);
        EXPECT_EQ(GameManager::LastLoaded(), 3);
        EXPECT_EQ(w.sm->session().UndoCount(), 0u);
        EXPECT_TRUE(GameManager::IsGamePause());  // the reveal holds the clock, or the pause stays
        EXPECT_EQ(w.Cell(0).upperBg->element()->activeSelf(), true);
        w.Seconds(1);
        EXPECT_EQ(GameManager::IsGamePause(), paused);
        if (!paused) {
            w.sm->UpdateAllBlockUI();
            EXPECT_FALSE(w.Cell(80).upperBg->element()->activeSelf());
        }
    }
}

TEST(SudokuManagerSession, ASavedGameThatCannotBeResumedIsKeptAsideAndTheNextLevelStarts) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        bool keptAside;
    };
    const Case cases[] = {
        {"not a record", std::string("{\"blocks\":[{\"num\":"), true},
        {"too few cells", std::string("{\"blocks\":[]}"), true},
        {"nothing stored", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w(false);
        AddLevels(w);
        w.store.SetString("tutorial", "finished");
        w.store.SetInt("GameMode", 1);
        w.store.SetInt("LastLoaded_Easy", 3);
        if (c.saved) w.store.SetString("savedGame", *c.saved);
        StartUp(w);
        EXPECT_EQ(w.store.HasKey(SudokuManager::kUnreadableSaveKey), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(w.store.GetString(SudokuManager::kUnreadableSaveKey), *c.saved);
        }
        EXPECT_TRUE(LogHas(w, "Saved game cannot be resumed"));
        EXPECT_EQ(GameManager::LastLoaded(), 4);
        EXPECT_EQ(w.store.GetString("savedGame"), ToJson(NumberedLevel(4)));
        EXPECT_EQ(w.Digits(), WithOpen({5, 40}));
    }
}

// A stored mode that is none of the five (a hand-edited store, an older bug) is told in the
// log, and the saved game goes on under the mode whose last level it is, or under Training.
TEST(SudokuManagerSession, AStoredModeOutsideTheFiveResumesTheSavedGameUnderItsLevelsMode) {
    struct Case {
        int stored;
        bool hardLevel;  // the saved game is Hard's last level (5); else no mode's last
        GameModeType resumedAs;
        int lastLoaded;
    };
    const Case cases[] = {
        {7, true, GameModeType::Hard, 5},
        {-1, true, GameModeType::Hard, 5},
        {99, false, GameModeType::Training, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        BoardWorld w(false);
        AddLevels(w);
        DataGame saved = NumberedLevel(c.hardLevel ? 5 : 11);
        saved.blocks[6].num = kSolution[6] - '0';  // the player's entry
        w.store.SetString("tutorial", "finished");
        w.store.SetInt("GameMode", c.stored);
        w.store.SetInt("LastLoaded_Training", 2);
        w.store.SetInt("LastLoaded_Easy", 4);
        w.store.SetInt("LastLoaded_Hard", 5);
        w.store.SetFloat("GameTime", 42);
        w.store.SetString("savedGame", ToJson(saved));
        StartUp(w);
        EXPECT_EQ(GameManager::GameMode(), c.resumedAs);
        EXPECT_EQ(w.store.GetString("savedGame"), ToJson(saved));
        EXPECT_EQ(w.Cell(6).num(), kSolution[6] - '0');
        EXPECT_EQ(GameManager::LastLoaded(), c.lastLoaded);
        EXPECT_EQ(GameManager::GameTime(), 42);
        EXPECT_TRUE(LogHas(w, "Stored GameMode " + std::to_string(c.stored) +
                                  " is not a mode; resuming under " + GameModeName(c.resumedAs)));
    }
}

TEST(SudokuManagerSession, TheBoardIsSavedAfterEveryMoveAndRestartReadsTheLevelAgain) {
    BoardWorld w(false);
    AddLevels(w);
    w.store.SetString("tutorial", "finished");
    StartUp(w);
    GameManager::IsGamePause(false);
    w.Select(1);
    w.sm->SetNumber(8);
    DataGame now;
    for (Block* b : w.sm->blocks) now.blocks.push_back(b->DataBlock());
    EXPECT_EQ(w.store.GetString("savedGame"), ToJson(now));

    GameManager::GameTime(30);
    w.sm->RestartGame();
    EXPECT_EQ(w.Digits(), WithOpen({1, 40}));
    EXPECT_EQ(GameManager::GameTime(), 0);
    EXPECT_EQ(w.sm->session().UndoCount(), 0u);
    EXPECT_EQ(w.store.GetString("savedGame"), ToJson(NumberedLevel(0)));
}

TEST(SudokuManagerSession, AMissingLevelFileStopsTheLoadAndLeavesTheBoard) {
    BoardWorld w(false);
    AddLevels(w, 1);
    StartUp(w);
    GameManager::GameTime(12);
    GameManager::LastLoadedLink(5);
    const std::string before = w.Digits();
    w.sm->LoadGame(1, 7);
    EXPECT_EQ(w.Digits(), before);
    EXPECT_EQ(GameManager::GameTime(), 12);  // the game that stays keeps its clock
    EXPECT_EQ(GameManager::LastLoadedLink(), -1);
    EXPECT_EQ(w.store.GetInt("LastLoaded_Easy", -9), -9);
    EXPECT_TRUE(LogHas(w, "Level file missing"));
    w.sm->LoadGame(9, 0);  // not a mode: no file to read
    EXPECT_EQ(w.Digits(), before);
}

// A Hard game under way (level 0, an entry made, 42 s on the clock), paused, in the store;
// Easy was played up to level 2 before.
void PutHardGameInProgress(MemorySettingsStore& store) {
    store.SetString("tutorial", "finished");
    store.SetInt("GameMode", 3);
    store.SetInt("LastLoaded_Hard", 0);
    store.SetInt("LastLoaded_Easy", 2);
    store.SetInt("LastLoaded_l_Hard", -1);
    store.SetString("savedGame", ToJson(Level(WithOpen({40}))));
    store.SetFloat("GameTime", 42);
    store.SetInt("isGamePause", 1);
}

// Every state the store's file passes through while a new game starts behind a slow probe is
// one a kill could leave. Brought back from each, the game is the old one or the new one,
// never the old board under the new mode's name and level.
TEST(SudokuManagerSession, AKillAtAnyMomentOfANewGameBringsBackTheOldGameOrTheNewOneWhole) {
    std::vector<MemorySettingsStore::Values> states;
    {
        BoardWorld w(false);
        AddLevels(w);
        PutHardGameInProgress(w.store);
        StartUp(w);
        ASSERT_EQ(w.Digits(), WithOpen({40}));
        states.push_back(w.store.durable());
        w.store.onDurable = [&] { states.push_back(w.store.durable()); };
        w.http.Hold();
        w.sm->StartEasy();
        w.Seconds(2);  // frames go on while the probe is out; nothing of the new game yet
        EXPECT_EQ(w.http.Waiting(), 1u);
        EXPECT_EQ(w.store.durable().at("GameMode"), StoreValue{3});
        EXPECT_EQ(w.Digits(), WithOpen({40}));
        w.http.Release();
        w.Frames(2);
        EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy);
        EXPECT_EQ(w.Digits(), WithOpen({4, 40}));
        w.store.onDurable = nullptr;
    }
    ASSERT_GT(states.size(), 1u);
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        BoardWorld w(false);
        AddLevels(w);
        for (const auto& [key, value] : states[i]) w.store.Set(key, value);
        StartUp(w);
        const bool old = GameManager::GameMode() == GameModeType::Hard;
        if (!old) {
            ASSERT_EQ(GameManager::GameMode(), GameModeType::Easy);
        }
        EXPECT_EQ(w.Digits(), old ? WithOpen({40}) : WithOpen({4, 40}));
        EXPECT_EQ(GameManager::LastLoaded(), old ? 0 : 3);
        EXPECT_EQ(GameManager::GameTime(), old ? 42 : 0);
        EXPECT_EQ(old, i + 1 < states.size()) << "only the last state holds the new game";
    }
}

TEST(SudokuManagerSession, AModeButtonTappedWhileTheProbeIsOutChangesTheModeOfTheOneNewGame) {
    BoardWorld w(false);
    AddLevels(w);
    PutHardGameInProgress(w.store);
    StartUp(w);
    w.http.Hold();
    w.sm->StartEasy();
    w.Frames(3);
    w.sm->StartExpert();
    w.Frames(3);
    w.http.Release();
    w.Seconds(1);
    EXPECT_EQ(w.http.requests.size(), 1u);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Expert);
    EXPECT_EQ(w.store.GetInt("LastLoaded_Expert", -9), 0);
    EXPECT_EQ(w.store.GetInt("LastLoaded_Easy", -9), 2);
}

// A new game skips a level that cannot be read for the next one; in a mode where no level can
// be read it says so and the game that was playing stays, under its own mode.
TEST(SudokuManagerSession, ANewGameSkipsUnreadableLevelsAndSaysSoWhenAModeHasNone) {
    for (bool noneReadable : {false, true}) {
        SCOPED_TRACE(noneReadable);
        BoardWorld w(false);
        AddLevels(w);
        w.resources.Add("Easy/Level_3", "{ not a level");
        if (noneReadable)
            for (int n = 0; n < 13; ++n) w.resources.Add("Easy/Level_" + std::to_string(n), "");
        PutHardGameInProgress(w.store);
        StartUp(w);
        w.sm->StartEasy();
        EXPECT_TRUE(LogHas(w, noneReadable ? "No level of mode 1 can be read"
                                           : "Level file unreadable: Easy/Level_3"));
        if (noneReadable) {
            EXPECT_EQ(GameManager::GameMode(), GameModeType::Hard);
            EXPECT_EQ(w.Digits(), WithOpen({40}));
            ASSERT_FALSE(w.toast.shown.empty());
            EXPECT_EQ(w.toast.shown.back().text, "No level of this mode can be read");
        } else {
            EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy);
            EXPECT_EQ(GameManager::LastLoaded(), 4);
            EXPECT_EQ(w.Digits(), WithOpen({5, 40}));
        }
    }
}

TEST(SudokuManagerSession, ProbeGivesEightyCharactersOfASuccessfulPageOrNothing) {
    BoardWorld w;
    const std::string url = "https://probe.test/";
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {200, "short MARK", "short MARK" + std::string(70, '\0')},
        {200, std::string(100, 'x'), std::string(80, 'x')},
        {298, "ok", "ok" + std::string(78, '\0')},
        {299, "ok", ""},
        {404, "missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        w.http.Answer(url, c.status, c.body);
        EXPECT_EQ(Probe(w, url), c.expected);
    }
    w.http.Fail(url);
    EXPECT_EQ(Probe(w, url), "");
}

TEST(SudokuManagerSession, WithTheMarkerALaterLevelRunsTheAdStepAndWithoutNetworkStartsAtOnce) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        BoardWorld w(false);
        AddLevels(w);
        StartUp(w);
        w.store.SetString("tutorial", "finished");
        GameManager::GameMode(GameModeType::Easy);
        GameManager::LastLoaded(2);
        if (online) w.http.AnswerAll(200, "<html>MARK</html>");
        w.sm->mainmenu->SetActive(true);
        w.sm->NewFinal->SetActive(true);
        w.ads.calls.clear();
        w.rt->scheduler().Start(w.sm, w.sm->LoadNewGame());
        w.Frames(1);  // the ad wait ends at its first check
        EXPECT_FALSE(w.sm->LoadedAds->activeSelf());
        EXPECT_FALSE(w.sm->mainmenu->activeSelf());
        EXPECT_FALSE(w.sm->NewFinal->activeSelf());
        EXPECT_EQ(GameManager::LastLoaded(), 3);
        EXPECT_EQ(w.sm->appodealPanel->activeSelf(), online);
        EXPECT_EQ(w.ads.calls,
                  online ? std::vector<std::string>{"HideBanner"} : std::vector<std::string>{});
        w.Seconds(1);
        EXPECT_FALSE(w.sm->appodealPanel->activeSelf());
        EXPECT_EQ(w.ads.calls, online ? (std::vector<std::string>{"HideBanner", "DisplayBanner"})
                                      : std::vector<std::string>{});
    }
}

TEST(SudokuManagerSession, TheFirstLevelOfAModeSkipsTheAdStepEvenWithTheMarker) {
    BoardWorld w(false);
    AddLevels(w);
    StartUp(w);
    w.store.SetString("tutorial", "finished");
    GameManager::GameMode(GameModeType::Medium);
    w.http.AnswerAll(200, "MARK");
    w.rt->scheduler().Start(w.sm, w.sm->LoadNewGame());
    EXPECT_EQ(GameManager::LastLoaded(), 0);
    EXPECT_FALSE(w.sm->appodealPanel->activeSelf());
}

struct ResultCase {
    const char* name;
    float best, time;
    float bestAfter;
    bool previousDrawn;
    std::string previousText, deltaText;
    bool green;
    bool bestBadge, wellDone, newrecord;
};

TEST(SudokuManagerSession, ResultPanelsForFirstFasterEqualAndSlowerFinishes) {
    const ResultCase cases[] = {
        {"first", 0, 300, 300, false, "", "", false, true, false, false},
        {"faster", 300, 280, 280, true, "05 : 00", "-00 : 20", true, true, false, true},
        {"equal", 300, 300, 300, true, "05 : 00", "-00 : 00", true, true, false, true},
        {"slower", 300, 320, 300, true, "05 : 00", "+00 : 20", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w(false);
        AddLevels(w);
        StartUp(w);
        GameManager::GameMode(GameModeType::Easy);
        if (c.best > 0) GameManager::HighScoreTime(c.best);
        GameManager::GameTime(c.time);
        GameManager::IsGamePause(false);
        w.Put(Level(WithOpen({40})));
        w.Select(40);
        w.sm->SetNumber(kSolution[40] - '0');
        EXPECT_TRUE(GameManager::IsGamePause());
        EXPECT_EQ(w.sm->CurrentSelected(), nullptr);
        EXPECT_EQ(GameManager::HighScoreTime(), c.bestAfter);  // written at once
        EXPECT_FALSE(w.sm->FinishPanel->activeSelf() || w.sm->newrecord->activeSelf());

        w.Seconds(0.7f);
        EXPECT_EQ(w.sm->timeLbl->text, GameManager::GetTimeString(int(c.time)));
        EXPECT_EQ(w.sm->timeLb2->text, w.sm->timeLbl->text);
        EXPECT_EQ(w.sm->ScoreFinal->text, w.sm->timeLbl->text);
        EXPECT_EQ(w.sm->bestTimeLbl->text, GameManager::GetTimeString(int(c.bestAfter)));
        EXPECT_EQ(w.sm->modeLbl->text, "Easy");
        EXPECT_EQ(w.sm->PreviousScore->enabled, c.previousDrawn);
        if (c.previousDrawn) {
            EXPECT_EQ(w.sm->PreviousScore->text, c.previousText);
        }
        EXPECT_EQ(w.sm->DeltaFinal->element()->activeSelf(), c.previousDrawn);
        EXPECT_EQ(w.sm->DeltaImage->element()->activeSelf(), c.previousDrawn);
        if (c.previousDrawn) {
            EXPECT_EQ(w.sm->DeltaFinal->text, c.deltaText);
            EXPECT_EQ(w.sm->DeltaImage->color, c.green ? w.sm->Green : w.sm->Red);
        }
        EXPECT_EQ(w.sm->BestTime->activeSelf(), c.bestBadge);
        EXPECT_EQ(w.sm->WellDone->activeSelf(), c.wellDone);
        EXPECT_EQ(w.sm->newrecord->activeSelf(), c.newrecord);
        EXPECT_EQ(w.sm->FinishPanel->activeSelf(), !c.newrecord);
        EXPECT_FALSE(w.sm->NewFinal->activeSelf());

        w.Seconds(2);
        EXPECT_FALSE(w.sm->newrecord->activeSelf());
        EXPECT_FALSE(w.sm->FinishPanel->activeSelf());
        EXPECT_TRUE(w.sm->NewFinal->activeSelf());
        EXPECT_TRUE(GameManager::IsGamePause());
    }
}

TEST(SudokuManagerSession,
     AFinishedLevelPutsItsShareLinkInTheFieldAndOnTheClipboardThenAsksForARating) {
    BoardWorld w(false);
    AddLevels(w);
    StartUp(w);
    w.store.SetString("tutorial", "finished");
    GameManager::GameMode(GameModeType::Hard);
    w.sm->LoadGame(3, 12);
    GameManager::IsGamePause(false);
    w.Select(13);
    w.sm->SetNumber(kSolution[13] - '0');
    w.Select(40);
    w.sm->SetNumber(kSolution[40] - '0');
    w.Seconds(0.8f);
    EXPECT_EQ(w.sm->inputField->text, "https://example.test/ofl.php?mode=3&level=12");
    EXPECT_EQ(w.clipboard.text, w.sm->inputField->text);
    // the rate prompt waits until the last result panel has been seen for a while
    EXPECT_EQ(w.rateDialog.shown.size(), 0u);
    w.Seconds(2.5f);
    EXPECT_TRUE(w.sm->NewFinal->activeSelf());
    EXPECT_EQ(w.rateDialog.shown.size(), 0u);
    w.Seconds(SudokuManager::kResultSeenSeconds);
    EXPECT_EQ(w.rateDialog.shown.size(), 1u);

    w.sm->copy();
    EXPECT_EQ(w.clipboard.history.back(), "https://example.test/ofl.php?mode=3&level=12");
    ASSERT_FALSE(w.toast.shown.empty());
    EXPECT_EQ(w.toast.shown.back().text, "Link copied");
}

// A link names the level on the board, also before the tutorial has ended, and never a level
// below 0: without a level of its own there is no link, on the clipboard or in the field.
TEST(SudokuManagerSession, ALinkNamesTheLevelOnTheBoardAndNeverANegativeLevel) {
    struct Case {
        const char* what;
        bool tutorialDone;
        int storedLevel;  // LastLoaded_Training; -1: absent
        const char* link;
    } cases[] = {
        {"tutorial level before the tutorial has ended", false, 0,
         "https://example.test/ofl.php?mode=0&level=0"},
        {"tutorial done", true, 3, "https://example.test/ofl.php?mode=0&level=3"},
        {"no level stored", false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld w(false);
        StartUp(w);
        if (c.tutorialDone) w.store.SetString("tutorial", "finished");
        GameManager::GameMode(GameModeType::Training);
        if (c.storedLevel >= 0)
            w.store.SetInt("LastLoaded_Training", c.storedLevel);
        else
            w.store.DeleteKey("LastLoaded_Training");
        w.clipboard.history.clear();
        w.toast.shown.clear();
        w.sm->copy();
        if (*c.link) {
            EXPECT_EQ(w.clipboard.history.back(), c.link);
            EXPECT_EQ(w.toast.shown.size(), 1u);
        } else {
            EXPECT_TRUE(w.clipboard.history.empty());
            EXPECT_TRUE(w.toast.shown.empty());
        }
    }
}

TEST(SudokuManagerSession, ResumingAFinishedBoardRunsTheResultAgainWithoutWorseningTheBest) {
    BoardWorld w(false);
    AddLevels(w);
    w.store.SetString("tutorial", "finished");
    w.store.SetInt("GameMode", 1);
    w.store.SetInt("LastLoaded_Easy", 0);
    w.store.SetFloat("GameTime", 300);
    w.store.SetFloat("HighScoreEasy", 300);
    w.store.SetString("savedGame", ToJson(Level(kSolution)));
    StartUp(w);
    w.Seconds(1);
    EXPECT_TRUE(w.sm->newrecord->activeSelf() || w.sm->NewFinal->activeSelf());
    EXPECT_EQ(w.sm->DeltaFinal->text, "-00 : 00");
    EXPECT_EQ(GameManager::HighScoreTime(), 300);
}

TEST(SudokuManagerSession, TheRewardCounterComesFromDataSaveAndGoesBackAtQuit) {
    BoardWorld w;
    w.store.SetString("dataSave", "{\"RewardCount\":7}");
    auto* second = w.rt->scene().root().AddChild("board2")->Add<SudokuManager>();
    EXPECT_EQ(SudokuManager::intance, second);
    EXPECT_EQ(second->RewardCount, 7);
    second->RewardCount = 12;
    second->OnApplicationQuit(false);
    EXPECT_EQ(w.store.GetString("dataSave"), "{\"RewardCount\":7}");
    second->OnApplicationQuit(true);
    EXPECT_EQ(w.store.GetString("dataSave"), "{\"RewardCount\":12}");
}

TEST(SudokuManagerSession, CellCoverFadeFromDarkToNormalThenHides) {
    BoardWorld w(false);
    StartUp(w);
    GameManager::IsGamePause(false);
    w.sm->BlockAnimUpperBg(-1);
    w.sm->BlockAnimUpperBg(81);
    EXPECT_FALSE(w.rt->animator().Any());
    w.sm->BlockAnimUpperBg(5);
    Image* cover = w.Cell(5).upperBg;
    EXPECT_TRUE(cover->element()->activeSelf());
    EXPECT_EQ(cover->color, w.theme.darkColor);
    w.Frames(1);
    w.sm->BlockAnimUpperBg(5);  // a second fade restarts the first
    w.Seconds(0.5f);
    EXPECT_FALSE(cover->element()->activeSelf());
    EXPECT_EQ(cover->color, w.theme.boxNormalColor);
}

TEST(SudokuManagerSession, ALaunchLinkLoadsItsLevelAndABadOneIsIgnored) {
    BoardWorld w(false);
    AddLevels(w);
    w.store.SetString("tutorial", "finished");
    w.store.SetInt("GameMode", 1);
    w.store.SetInt("LastLoaded_Hard", 5);
    w.sm->totalHardLevel = 13;
    w.sm->LoadLinkGame(7, 1);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Easy);
    w.sm->LoadLinkGame(3, 12);
    EXPECT_EQ(GameManager::GameMode(), GameModeType::Hard);
    EXPECT_EQ(w.store.GetInt("LastLoaded_l_Hard"), 12);
    StartUp(w);
    w.Frames(1);  // the link sequence waits one frame
    EXPECT_EQ(w.store.GetInt("LastLoaded_Hard"), 12);
    EXPECT_EQ(w.store.GetInt("LastLoaded_l_Hard"), -1);
    EXPECT_EQ(w.Digits(), WithOpen({13, 40}));
}

}  // namespace

namespace {

// A saved game as this release writes it (a training level with a right and a wrong entry and
// a note), before undo was saved with it.
std::string ReleaseSave() {
    std::ifstream in(std::filesystem::path(SUDOKU_TESTS_DIR) / "session" /
                     "savedGame_release.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void StoreSavedGame(BoardWorld& w, const std::string& saved) {
    w.store.SetString("tutorial", "finished");
    w.store.SetInt("GameMode", 0);
    w.store.SetInt("LastLoaded_Training", 0);
    w.store.SetInt("isGamePause", 1);
    w.store.SetString("savedGame", saved);
}

// The undo history saved with a game comes back with it; a save without one, or with one that
// is damaged or belongs to another game, resumes the board with nothing to undo, and says why
// in the log for a history it could not take.
TEST(SudokuManagerSession, UndoComesBackWithTheSavedGameUnlessItsHistoryDoesNotFit) {
    std::string history, afterMoves;
    {
        BoardWorld w(false);
        AddLevels(w);
        StoreSavedGame(w, ReleaseSave());
        StartUp(w);
        ASSERT_EQ(w.store.GetString("savedGame"), ReleaseSave());  // the old save loads as it was
        EXPECT_EQ(w.sm->session().UndoCount(), 0u);
        GameManager::IsGamePause(false);
        for (int cell : {2, 5}) {
            if (!w.Cell(cell).canEdit() || w.Cell(cell).num() != 0) continue;
            w.Select(cell);
            w.sm->SetNumber(w.Cell(cell).andNum());
        }
        w.Select(3);
        w.sm->EraserClick();
        history = w.store.GetString(SudokuManager::kUndoKey);
        afterMoves = w.store.GetString("savedGame");
        ASSERT_GE(w.sm->session().UndoCount(), 1u);
    }
    struct Case {
        const char* what;
        std::optional<std::string> history;
        bool taken;
        const char* logged;
    };
    const Case cases[] = {
        {"its own history", history, true, nullptr},
        {"none", std::nullopt, false, nullptr},
        {"damaged", history.substr(0, history.size() / 2), false, "Undo history"},
        {"not a history", std::string("{\"undo\":[]}"), false, "Undo history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld w(false);
        AddLevels(w);
        StoreSavedGame(w, afterMoves);
        if (c.history) w.store.SetString(SudokuManager::kUndoKey, *c.history);
        StartUp(w);
        EXPECT_EQ(w.store.GetString("savedGame"), afterMoves);
        EXPECT_EQ(LogHas(w, "Undo history"), c.logged != nullptr);
        GameManager::IsGamePause(false);
        if (c.taken) {
            while (w.sm->session().UndoCount() > 0) w.sm->OnUndoAction();
            EXPECT_EQ(w.store.GetString("savedGame"), ReleaseSave());
        } else {
            EXPECT_EQ(w.sm->session().UndoCount(), 0u);
            w.sm->OnUndoAction();
            EXPECT_EQ(w.store.GetString("savedGame"), afterMoves);
        }
    }
}

}  // namespace
