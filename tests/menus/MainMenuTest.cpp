#include "menus/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <limits>

#include "menus/MenuTestRig.h"
#include "platform/Clock.h"

namespace {

// First frame of a game whose tutorial is done, so that the menu leaves pausing to the board.
struct Started : MenuRig {
    explicit Started(bool tutorialDone = true) {
        if (tutorialDone) store.SetString("tutorial", "finished");
        Build();
        Frame();
        product.Take();
        log.Take();
    }
};

TEST(MainMenu, FirstRunResumesAndRequestsTheBannerSixSecondsLater) {
    MenuRig rig;
    rig.Build();
    rig.menu->pauseDialoag->SetActive(true);
    rig.Frame();
    EXPECT_EQ(rig.store.GetInt("isGamePause", 1), 0);
    EXPECT_FALSE(rig.menu->pauseDialoag->activeSelf());
    EXPECT_EQ(rig.Count(rig.product.Take(), "Continued_Game "), 1);  // trailing blank kept
    rig.log.Take();

    rig.Seconds(5.9);
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Banner"), 0);
    rig.Seconds(0.2);
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Banner"), 1);

    // Later resumes no longer schedule banners.
    rig.menu->ResumeGame(false);
    rig.Seconds(7);
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Banner"), 0);
}

TEST(MainMenu, AfterTheTutorialTheFirstFrameLeavesThePauseAlone) {
    Started rig;
    EXPECT_FALSE(rig.store.HasKey("isGamePause"));
    rig.Seconds(7);
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Banner"), 0);
}

TEST(MainMenu, ResumesWithinTheBannerWaitRequestOneBanner) {
    Started rig;
    rig.menu->ResumeGame(false);
    rig.Seconds(3);
    rig.menu->ResumeGame(false);
    rig.menu->ResumeGame(true);
    rig.Seconds(10);
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Banner"), 1);
}

TEST(MainMenu, PauseAndResume) {
    Started rig;
    rig.menu->PauseClick();
    EXPECT_EQ(rig.store.GetInt("isGamePause", 0), 1);
    EXPECT_TRUE(rig.menu->pauseDialoag->activeSelf());
    EXPECT_EQ(rig.product.Take(), std::vector<std::string>{"Paused_Game"});

    rig.menu->ResumeGame(true);
    EXPECT_EQ(rig.store.GetInt("isGamePause", 1), 0);
    EXPECT_FALSE(rig.menu->pauseDialoag->activeSelf());
    const auto lines = rig.log.Take();
    EXPECT_EQ(rig.Count(lines, "Show Inter"), 1);
    EXPECT_EQ(rig.Count(lines, "Show ads"), 1);
    EXPECT_EQ(rig.Count(lines, "SHow Banner"), 1);
    EXPECT_EQ(rig.product.Take(), std::vector<std::string>{"Continued_Game "});

    rig.menu->OnInterstitialShown();  // resumes without another interstitial
    EXPECT_EQ(rig.Count(rig.log.Take(), "Show Inter"), 0);
}

TEST(MainMenu, ClockCountsRealSecondsOnlyWhileRunning) {
    Started rig;  // the theme manager's first frame started the clock, paused
    rig.store.SetFloat("GameTime", 10);
    rig.Seconds(3);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 10);
    EXPECT_EQ(rig.menu->timeLable->text, "");

    rig.menu->ResumeGame(false);
    rig.rt->clock.SetTimeScale(0);  // real seconds, whatever the time scale
    rig.Seconds(2);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 12);
    EXPECT_EQ(rig.menu->timeLable->text, "00 : 12");
}

// Paused, the clock keeps no timer that would wake an idle window; running, its second is due.
TEST(MainMenu, PausedTheClockNamesNoDeadline) {
    Started rig;     // paused
    rig.Seconds(5);  // past the start's own waits (the banner set-up)
    EXPECT_EQ(rig.rt->scheduler().NextRealDeadline(), std::nullopt);
    rig.menu->ResumeGame(false);
    rig.Seconds(7);  // past the first banner's wait
    EXPECT_TRUE(rig.rt->scheduler().NextRealDeadline().has_value());
    rig.menu->PauseGame();
    EXPECT_EQ(rig.rt->scheduler().NextRealDeadline(), std::nullopt);
}

// The clock's seconds reach the disk with the next write (a pause, a move) or every five
// counted seconds, not once a second: a kill loses at most the last few.
TEST(MainMenu, TheClockReachesTheDiskEveryFewSecondsAndWithEveryOtherWrite) {
    Started rig;
    rig.menu->ResumeGame(false);
    rig.store.SetFloat("GameTime", 0);
    int writes = 0;
    rig.store.onDurable = [&] { ++writes; };
    rig.Seconds(4);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 4);  // reads see every second
    auto durableTime = [&] {
        const auto& d = rig.store.durable();
        auto it = d.find("GameTime");
        return it == d.end() ? -1.0f : std::get<float>(it->second);
    };
    EXPECT_LE(writes, 1);
    EXPECT_GE(durableTime(), 0);
    EXPECT_LT(durableTime(), 4);
    rig.Seconds(6);
    EXPECT_GE(durableTime(), 5);
    EXPECT_LE(writes, 3);
    rig.menu->PauseGame();  // the pause's write takes the clock along
    EXPECT_EQ(durableTime(), rig.store.GetFloat("GameTime"));
}

TEST(MainMenu, ClockCountsItsFirstSecondAtOnceAndLogsThePause) {
    MenuRig rig;
    rig.store.SetString("tutorial", "finished");
    rig.store.SetInt("isGamePause", 0);
    rig.Build();
    rig.Frame();
    EXPECT_EQ(rig.Count(rig.log.lines, "Start ie timer; False"), 1);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 1);
}

TEST(MainMenu, OnlyOneClockCountsAtATime) {
    Started rig;
    rig.menu->ResumeGame(false);
    rig.menu->newgame();       // the theme manager's clock already runs
    rig.themes->StartTimer();  // as at the end of the tutorial
    rig.Seconds(5);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 5);
    EXPECT_EQ(rig.Count(rig.log.lines, "Start ie timer; False"), 0);
}

TEST(MainMenu, ANewClockMayStartOnceTheOldOneIsGone) {
    Started rig;
    rig.menu->ResumeGame(false);
    rig.rt->scene().DestroyImmediate(rig.themes->element());  // its clock ends with it
    EXPECT_FALSE(MainMenu::ClockRunning());
    rig.menu->newgame();
    EXPECT_TRUE(MainMenu::ClockRunning());
    rig.store.SetFloat("GameTime", 0);
    rig.Seconds(3);
    EXPECT_EQ(rig.store.GetFloat("GameTime"), 3);
}

TEST(MainMenu, TimeLabelDropsTheFraction) {
    Started rig;
    rig.store.SetFloat("GameTime", 3599.7f);
    rig.menu->UpdateTimeUI();
    EXPECT_EQ(rig.menu->timeLable->text, "59 : 59");
    rig.store.SetFloat("GameTime", 3725);
    rig.menu->UpdateTimeUI();
    EXPECT_EQ(rig.menu->timeLable->text, "01 : 02 : 05");
}

TEST(MainMenu, ModeLabelNamesTheModeInTheDeviceLanguage) {
    Started rig;
    const std::pair<int, const char*> cases[] = {
        {0, "Training"}, {1, "Easy"}, {2, "Medium"}, {3, "Hard"}, {4, "Expert"}};
    for (auto [mode, text] : cases) {
        rig.store.SetInt("GameMode", mode);
        rig.menu->UpdateModeUI();
        EXPECT_EQ(rig.menu->modeLable->text, text) << mode;
    }
    rig.store.SetInt("GameMode", 7);  // no such mode: the label keeps its text
    rig.menu->UpdateModeUI();
    EXPECT_EQ(rig.menu->modeLable->text, "Expert");
}

TEST(MainMenu, ModeLabelShowsTheBuiltInTextWithoutAnyLocalisationFile) {
    MenuRig rig;
    rig.resources.texts.clear();
    rig.store.SetString("tutorial", "finished");
    rig.Build();
    rig.Frame();
    EXPECT_EQ(rig.menu->modeLable->text, "Training");
}

TEST(MainMenu, ChangeLvlCyclesTheModesFromTraining) {
    Started rig;
    std::vector<int> modes;
    for (int i = 0; i < 6; ++i) {
        rig.menu->changeLVl();
        modes.push_back(rig.store.GetInt("GameMode", -1));
    }
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST(MainMenu, ModeOperationsSetTheMode) {
    Started rig;
    const std::pair<void (MainMenu::*)(), int> cases[] = {{&MainMenu::StartEasyGame, 1},
                                                          {&MainMenu::StartMediumGame, 2},
                                                          {&MainMenu::StartHardGame, 3},
                                                          {&MainMenu::StartExpertGame, 4},
                                                          {&MainMenu::StartTutorialGame, 0}};
    for (auto [op, mode] : cases) {
        (rig.menu->*op)();
        EXPECT_EQ(rig.store.GetInt("GameMode", -1), mode);
    }
}

// Each toggle takes its stored setting on the first frame; only a toggle whose scene state
// differs tells its listener, which stores the same value again with its side effects.
TEST(MainMenu, SettingsTogglesTakeTheStoredSettings) {
    MenuRig rig;
    rig.store.SetString("tutorial", "finished");
    rig.store.SetInt("HighlightDuplicate", 0);
    rig.store.SetInt("ShowRestOfNum", 0);
    rig.Build();
    rig.menu->duplicateToggle->SetIsOnWithoutNotify(true);
    rig.menu->identicalNumToggle->SetIsOnWithoutNotify(true);
    rig.menu->ShowRestOfNumTogle->SetIsOnWithoutNotify(true);
    rig.Frame();

    EXPECT_FALSE(rig.menu->duplicateToggle->isOn());
    EXPECT_TRUE(rig.menu->identicalNumToggle->isOn());
    EXPECT_FALSE(rig.menu->dayOrNightToggle->isOn());
    EXPECT_FALSE(rig.menu->ShowRestOfNumTogle->isOn());
    EXPECT_EQ(rig.store.GetInt("HighlightDuplicate", -1), 0);
    EXPECT_FALSE(rig.store.HasKey("HighlightIdenticalNumbers"));  // no change, no write
    EXPECT_FALSE(rig.store.HasKey("DayOrNight"));
    // The count toggle went from on to off: the labels are hidden and that is reported once.
    for (Label* l : rig.menu->numhelptxt) EXPECT_FALSE(l->element()->activeSelf());
    EXPECT_EQ(rig.Count(rig.product.sent, "Settings_Turned_off_hints"), 1);

    // The player's changes are stored at once.
    rig.menu->identicalNumToggle->SetIsOn(false);
    rig.menu->dayOrNightToggle->SetIsOn(true);
    EXPECT_EQ(rig.store.GetInt("HighlightIdenticalNumbers", -1), 0);
    EXPECT_EQ(rig.store.GetInt("DayOrNight", -1), 1);
}

TEST(MainMenu, RemainingCountToggle) {
    Started rig;
    rig.menu->ShowRestOfNumTogle->SetIsOn(false);
    for (Label* l : rig.menu->numhelptxt) EXPECT_FALSE(l->element()->activeSelf());
    EXPECT_EQ(rig.product.Take(), std::vector<std::string>{"Settings_Turned_off_hints"});
    EXPECT_EQ(rig.store.GetInt("ShowRestOfNum", -1), 0);

    rig.menu->ShowRestOfNumTogle->SetIsOn(true);
    for (Label* l : rig.menu->numhelptxt) EXPECT_TRUE(l->element()->activeSelf());
    EXPECT_TRUE(rig.product.Take().empty());
    EXPECT_EQ(rig.store.GetInt("ShowRestOfNum", -1), 1);
}

TEST(MainMenu, OptionalTogglesAreWiredWhenTheSceneHasThem) {
    MenuRig rig;
    rig.store.SetString("tutorial", "finished");
    rig.Build();
    rig.menu->autoToggle = rig.rt->scene().root().AddChild("autoToggle")->Add<Toggle>();
    rig.menu->compactToggle = rig.rt->scene().root().AddChild("compactToggle")->Add<Toggle>();
    rig.Frame();
    EXPECT_TRUE(rig.menu->autoToggle->isOn());  // on when never stored
    rig.menu->autoToggle->SetIsOn(false);
    EXPECT_EQ(rig.store.GetInt("AutoRemoveNotes", -1), 0);
    EXPECT_FALSE(rig.menu->compactToggle->isOn());  // full cell names when never stored
    rig.menu->compactToggle->SetIsOn(true);
    EXPECT_EQ(rig.store.GetInt("CompactNotation", -1), 1);
}

// Day/night pairs: bright light keeps the light schemes 0 and 1, dim light the dark 3 and 2.
TEST(MainMenu, DayNightFollowsTheLight) {
    struct Case {
        int scheme;
        float lux;
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {3, 50, 0}, {2, 50, 1}, {0, 50, 0}, {1, 50, 1},    {3, 10.01f, 0}, {0, 10, 3},  {1, 10, 2},
        {3, 10, 3}, {2, 0, 2},  {0, 0, 3},  {0, -1000, 0}, {3, -1000, 3},  {0, nan, 0}, {3, nan, 3},
    };
    for (const Case& c : cases) {
        Started rig;
        rig.menu->dayOrNightToggle->SetIsOn(true);
        rig.themes->SwitchThem(c.scheme);
        rig.light.lux = c.lux;
        rig.menu->dayOrNightToggleE();
        EXPECT_EQ(rig.SchemeOn(), c.expected) << "scheme " << c.scheme << " lux " << c.lux;
        EXPECT_EQ(rig.store.GetInt("SelectedTheme", -1), c.expected);
    }
}

TEST(MainMenu, DayNightOffReadsNoSensor) {
    Started rig;
    rig.themes->SwitchThem(3);
    rig.light.lux = 50;
    rig.light.reads = 0;
    rig.menu->dayOrNightToggleE();
    EXPECT_EQ(rig.light.reads, 0);
    EXPECT_EQ(rig.SchemeOn(), 3);
}

TEST(MainMenu, DayNightWithoutSensorChangesNothing) {
    MenuRig rig;
    rig.store.SetString("tutorial", "finished");
    rig.Build();
    rig.rt->services.light = nullptr;
    rig.Frame();
    rig.menu->dayOrNightToggle->SetIsOn(true);
    rig.themes->SwitchThem(0);
    rig.menu->dayOrNightToggleE();
    EXPECT_EQ(rig.SchemeOn(), 0);
}

TEST(MainMenu, NewGameMenuSlidesInAndOut) {
    Started rig;
    rig.menu->newGameMenu->SetLocalPosition({0, -1400});
    rig.menu->newGameBG->SetActive(false);
    rig.menu->mainmenubtn->SetActive(false);

    rig.menu->OpenNewMenu();
    EXPECT_TRUE(rig.menu->newGameBG->activeSelf());
    rig.Seconds(0.25);
    EXPECT_FLOAT_EQ(rig.menu->newGameMenu->LocalPosition().y, -640);

    rig.menu->CloseNewMenu();
    EXPECT_TRUE(rig.menu->mainmenubtn->activeSelf());
    EXPECT_FALSE(rig.menu->newGameBG->activeSelf());
    rig.Seconds(0.25);
    EXPECT_FLOAT_EQ(rig.menu->newGameMenu->LocalPosition().y, -1400);
}

TEST(MainMenu, TallScreensScaleByWidth) {
    const std::pair<Vec2, float> cases[] = {
        {{1080, 2340}, 0},    // 0.46: by width
        {{1000, 1961}, 0},    // 0.51 just
        {{750, 1334}, 0.5f},  // 0.56: the scene's weight stays
        {{1334, 750}, 0.5f},
    };
    for (auto [screen, weight] : cases) {
        MenuRig rig;
        rig.store.SetString("tutorial", "finished");
        rig.Build();
        rig.rt->scene().SetScreenSize(screen);
        rig.menu->CanvasScaler->matchWidthOrHeight = 0.5f;
        rig.Frame();
        EXPECT_EQ(rig.menu->CanvasScaler->matchWidthOrHeight, 0.5f);  // waits 0.01 s first
        rig.Frames(2);
        EXPECT_EQ(rig.menu->CanvasScaler->matchWidthOrHeight, weight)
            << screen.x << "x" << screen.y;
    }
}

TEST(MainMenu, TermsAndPrivacyOpenTheirAddresses) {
    Started rig;
    rig.menu->TermsOfUse();
    rig.menu->PrivacyPolicy();
    EXPECT_EQ(rig.browser.Take(), (std::vector<std::string>{"https://sudoku.example/terms",
                                                            "https://sudoku.example/privacy"}));
    rig.config.Set("terms_of_use_address", "");
    rig.menu->TermsOfUse();
    EXPECT_TRUE(rig.browser.Take().empty());
}

// A clipboard that answers a read only when told, as a page's does once the browser lets it.
struct LaterClipboard : RecordingClipboard {
    std::function<void(const std::string&)> pending;
    void ReadText(std::function<void(const std::string&)> done) override {
        pending = std::move(done);
    }
};

// "Open a shared link" waits for the clipboard's answer; an answer after the menu is gone
// does nothing.
TEST(MainMenu, APastedLinkWaitsForTheClipboardsAnswer) {
    Started rig;
    LaterClipboard later;
    Runtime::Get().services.clipboard = &later;
    rig.menu->PasteLink();
    EXPECT_TRUE(rig.toast.Take().empty());
    ASSERT_TRUE(later.pending);
    later.pending("my notes for the day");
    const auto toasts = rig.toast.Take();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, LocalizationManager::Text("paste_link_none"));

    rig.menu->PasteLink();
    Runtime::Get().scene().DestroyImmediate(rig.menu->element());
    rig.menu = nullptr;
    later.pending("https://h.example/ofl.php?mode=1&level=2");
    EXPECT_TRUE(rig.toast.Take().empty());
}

}  // namespace
