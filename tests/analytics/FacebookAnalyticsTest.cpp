#include "analytics/FacebookAnalytics.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalyticsRig.h"
#include "menus/MainMenu.h"

using Lines = std::vector<std::string>;

namespace {
const std::string kActivate = "app-events, activate_app, {}";
}

TEST(FacebookAnalytics, ActivatesOnCreationInitialisingFirstWhenNeeded) {
    {
        AnalyticsRig rig;
        rig.appEvents.initialized = true;
        rig.Build();
        EXPECT_EQ(rig.facebook, FacebookAnalytics::intance);
        EXPECT_EQ(rig.appEvents.initializeCalls, 0);
        EXPECT_EQ(rig.Lines(), (Lines{kActivate}));
    }
    {
        AnalyticsRig rig;
        rig.appEvents.completeAtOnce = false;
        rig.Build();
        EXPECT_EQ(rig.appEvents.initializeCalls, 1);
        EXPECT_TRUE(rig.Lines().empty()) << "activation waits for the initialisation";
        rig.appEvents.CompleteInitialize();
        EXPECT_EQ(rig.Lines(), (Lines{kActivate}));
        EXPECT_EQ(rig.log.lines.size(), 1u);
    }
}

TEST(FacebookAnalytics, ReturnFromBackgroundActivatesAndReportsDayOrNightAfterInitialising) {
    AnalyticsRig rig;
    rig.appEvents.initialized = true;
    rig.Started();
    rig.facebook->OnApplicationPause(true);
    EXPECT_TRUE(rig.Lines().empty()) << "going into the background reports nothing";
    rig.facebook->OnApplicationPause(false);
    EXPECT_EQ(rig.Lines(), (Lines{kActivate}));

    // The service lost its initialisation meanwhile: initialise, activate, then ev().
    rig.appEvents.initialized = false;
    rig.appEvents.completeAtOnce = false;
    rig.log.lines.clear();
    rig.facebook->OnApplicationPause(false);
    EXPECT_EQ(rig.log.lines.size(), 1u);
    EXPECT_TRUE(rig.Lines().empty());
    rig.appEvents.CompleteInitialize();
    const Lines lines = rig.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kActivate);
    EXPECT_EQ(lines[2], "product-analytics, Settings_Turned_off_DayNight, {}")
        << "no menu: toggle off";
}

// A completion that arrives after the game has gone away finds nobody and does no harm.
TEST(FacebookAnalytics, LateCompletionAfterTheGameIsGone) {
    AnalyticsRig rig;
    rig.appEvents.initialized = true;
    rig.Started();
    rig.appEvents.initialized = false;
    rig.appEvents.completeAtOnce = false;
    rig.facebook->OnApplicationPause(false);
    rig.Drop();
    rig.appEvents.CompleteInitialize();
    EXPECT_TRUE(rig.Lines().empty());
}

TEST(FacebookAnalytics, AppEventsCarryTheirValueAndTheSceneObject) {
    struct Case {
        std::function<void(FacebookAnalytics&)> call;
        const char* name;
        const char* value;
    };
    const std::vector<Case> cases = {
        {[](FacebookAnalytics& f) { f.rew(); }, "rewarded video", "1.0"},
        {[](FacebookAnalytics& f) { f.rew10(); }, "rewarded video_10", "10.0"},
        {[](FacebookAnalytics& f) { f.rew20(); }, "rewarded video_20", "20.0"},
        {[](FacebookAnalytics& f) { f.rew30(); }, "rewarded video_30", "30.0"},
        {[](FacebookAnalytics& f) { f.Pencilanaliticks(); }, "Used_Pencil", "0.5"},
        {[](FacebookAnalytics& f) { f.CopiedLink(); }, "Copied_link", "0.5"},
        {[](FacebookAnalytics& f) { f.Eriseranaliticks(); }, "Used_Clear", "0.5"},
        {[](FacebookAnalytics& f) { f.Backanaliticks(); }, "Used_Back", "0.5"},
        {[](FacebookAnalytics& f) { f.LevelEasyanaliticks(); }, "Started_Easy", "0.5"},
        {[](FacebookAnalytics& f) { f.Levelnormalanaliticks(); }, "Started_Medium", "0.5"},
        {[](FacebookAnalytics& f) { f.LevelHardanaliticks(); }, "Started_Hard", "0.5"},
        {[](FacebookAnalytics& f) { f.LevelExpertanaliticks(); }, "Started_Expert", "0.5"},
        {[](FacebookAnalytics& f) { f.ThemStandrtanaliticks(); }, "Used_Day", "0.5"},
        {[](FacebookAnalytics& f) { f.ThemeGreyanaliticks(); }, "Used_Grey", "0.5"},
        {[](FacebookAnalytics& f) { f.ThemeBalckanaliticks(); }, "Used_Night", "0.5"},
        {[](FacebookAnalytics& f) { f.ThemeFluxkanaliticks(); }, "Used_Flux", "0.5"},
        {[](FacebookAnalytics& f) { f.HelpOnOff(); }, "HelpOnOff", "0.5"},
        {[](FacebookAnalytics& f) { f.HelpNumbers(); }, "Settings_Turned_off_hints", "0.5"},
        {[](FacebookAnalytics& f) { f.HelpDayOrNight(); }, "Settings_Turned_off_DayNight", "0.5"},
    };
    AnalyticsRig rig;
    rig.Started();
    FacebookAnalytics& f = *rig.facebook;
    f.numGold = 0.5f;
    f.rewv = 1;
    f.rewv10 = 10;
    f.rewv20 = 20;
    f.rewv30 = 30;
    for (const auto& c : cases) {
        c.call(f);
        EXPECT_EQ(rig.Lines(),
                  (Lines{std::string("app-events, ") + c.name + ", {\"valueToSum\":" + c.value +
                         ",\"mygame_purchased_item\":\"FacebookAnalytics\"}"}))
            << c.name;
    }
}

// ev() follows the settings screen's day/night toggle, not the stored setting.
TEST(FacebookAnalytics, EvReportsTheDayOrNightToggle) {
    AnalyticsRig rig;
    rig.Started();
    Element* menuObject = rig.rt->scene().root().AddChild("MainMenu");
    menuObject->SetActive(false);  // only its toggle is needed
    auto* menu = menuObject->Add<MainMenu>();
    menu->dayOrNightToggle = rig.rt->scene().root().AddChild("dayOrNightToggle")->Add<Toggle>();

    menu->dayOrNightToggle->SetIsOnWithoutNotify(true);
    rig.facebook->ev();
    EXPECT_EQ(rig.Lines(),
              (Lines{"product-analytics, user_property, {\"night_used_times\":\"yes\"}"}));

    menu->dayOrNightToggle->SetIsOnWithoutNotify(false);
    rig.facebook->ev();
    const Lines off = rig.Lines();
    ASSERT_EQ(off.size(), 3u);
    EXPECT_EQ(off[1], "product-analytics, Settings_Turned_off_DayNight, {}");
}
