/*
 * Makes five scene components callable by text name, filling the registry with closures that a
 * command such as `call MainMenu.PauseGame` later runs. One function does it, with a short-lived
 * ComponentCalls helper per class. Plain methods go in through tables, while methods with
 * arguments or answers get a lambda that reads the CallArgs, calls the component and turns the
 * result into a CallAnswer. The closures hold copies of the instance getter and member pointer, so
 * they outlive the helpers. The components need not exist yet at registration, since the static
 * pointer is read at call time.
 */
#include <string>

#include "ads/AppodealConroll.h"
#include "app/calls/ComponentCalls.h"
#include "app/calls/SceneCalls.h"
#include "menus/LocalizationManager.h"
#include "menus/MainMenu.h"
#include "menus/RateApp.h"
#include "menus/StepsController.h"

namespace {
using OpList = std::initializer_list<std::pair<const char*, void (MainMenu::*)()>>;
using StepList = std::initializer_list<std::pair<const char*, void (StepsController::*)()>>;
using AdList = std::initializer_list<std::pair<const char*, void (AppodealConroll::*)()>>;
}  // namespace

void RegisterMenuCalls(CallRegistry& registry) {
    ComponentCalls<MainMenu> menu(registry, "MainMenu", [] { return MainMenu::intance; });
    // The table's pair type admits only void methods without parameters, so an entry of another
    // shape fails to compile and has to go through Call or OpInt. The string is the public half of
    // the name: "newgame" is reached as MainMenu.newgame, and scripts break if it changes.
    for (auto [name, op] : OpList{
             {"PauseGame", &MainMenu::PauseGame},
             {"PauseClick", &MainMenu::PauseClick},
             {"OnInterstitialShown", &MainMenu::OnInterstitialShown},
             {"UpdateTimeUI", &MainMenu::UpdateTimeUI},
             {"UpdateModeUI", &MainMenu::UpdateModeUI},
             {"newgame", &MainMenu::newgame},
             {"OpenNewMenu", &MainMenu::OpenNewMenu},
             {"CloseNewMenu", &MainMenu::CloseNewMenu},
             {"StartTutorialGame", &MainMenu::StartTutorialGame},
             {"StartEasyGame", &MainMenu::StartEasyGame},
             {"StartMediumGame", &MainMenu::StartMediumGame},
             {"StartHardGame", &MainMenu::StartHardGame},
             {"StartExpertGame", &MainMenu::StartExpertGame},
             {"changeLVl", &MainMenu::changeLVl},
             {"RestartGame", &MainMenu::RestartGame},
             {"ShowRestOfNumTogleE", &MainMenu::ShowRestOfNumTogleE},
             {"dayOrNightToggleE", &MainMenu::dayOrNightToggleE},
             {"TermsOfUse", &MainMenu::TermsOfUse},
             {"PrivacyPolicy", &MainMenu::PrivacyPolicy},
             {"PasteLink", &MainMenu::PasteLink},
         })
        menu.Op(name, op);
    // The argument is optional: without one, withAds is false. With one, a.Bool(0) decides, and if
    // it yields no value the game is not resumed at all, rather than resumed with a guessed flag.
    menu.Call("ResumeGame", 0, 1, [](MainMenu& m, CallArgs& a) -> CallAnswer {
        auto withAds = a.size() == 0 ? std::optional<bool>(false) : a.Bool(0);
        if (withAds) m.ResumeGame(*withAds);
        return std::nullopt;
    });
    // ClockRunning is static, yet the call still passes through the instance check, so it fails
    // with "no MainMenu" while there is no menu.
    menu.Call("ClockRunning", 0, 0, [](MainMenu&, CallArgs&) -> CallAnswer {
        return ValueText(MainMenu::ClockRunning());
    });
    menu.Field("clickchangelvl", &MainMenu::clickchangelvl);

    ComponentCalls<StepsController> steps(registry, "StepsController",
                                          [] { return StepsController::Instance; });
    for (auto [name, op] : StepList{
             {"OpenTutorial", &StepsController::OpenTutorial},
             {"NextStep", &StepsController::NextStep},
             {"SkippedTutorialButton", &StepsController::SkippedTutorialButton},
             {"SkipTutorial", &StepsController::SkipTutorial},
             {"StartGame", &StepsController::StartGame},
             {"RestartTimer", &StepsController::RestartTimer},
             {"UpdateStatus", &StepsController::UpdateStatus},
         })
        steps.Op(name, op);
    steps.OpInt("NextSequence", &StepsController::NextSequence);
    // A write to one of these fields assigns the member directly. No StepsController method runs
    // with it, so whatever depends on the new value has to be triggered by a separate call.
    steps.Field("index", &StepsController::index);
    steps.Field("prevId", &StepsController::prevId);
    steps.Field("isSkipped", &StepsController::isSkipped);
    steps.Field("userPlace", &StepsController::userPlace);
    steps.Field("currentTime", &StepsController::currentTime);
    steps.Field("isTimerStarted", &StepsController::isTimerStarted);
    steps.Field("counter", &StepsController::counter);
    steps.Field("stepsCounter", &StepsController::stepsCounter);
    steps.Field("stepMessage", &StepsController::stepMessage);
    steps.Call("getLevelName", 1, 1, [](StepsController&, CallArgs& a) -> CallAnswer {
        auto id = a.Int(0);
        // The explicit CallAnswer gives both branches one type, as nullopt converts to it. An
        // argument that yields no integer gives an empty answer and getLevelName is not called.
        return id ? CallAnswer{StepsController::getLevelName(*id)} : std::nullopt;
    });

    ComponentCalls<LocalizationManager> texts(registry, "LocalizationManager",
                                              [] { return LocalizationManager::instance; });
    texts.Call("GetLocalizedValue", 1, 1, [](LocalizationManager& l, CallArgs& a) -> CallAnswer {
        auto key = a.Text(0);
        return key ? CallAnswer{l.GetLocalizedValue(*key)} : std::nullopt;
    });
    // Nothing about the outcome of the load goes back to the caller; the call ends with an empty
    // answer whether or not the argument could be read.
    texts.Call("LoadLocalizedText", 1, 1, [](LocalizationManager& l, CallArgs& a) -> CallAnswer {
        if (auto file = a.Text(0)) l.LoadLocalizedText(*file);
        return std::nullopt;
    });
    texts.Call("GetIsReady", 0, 0, [](LocalizationManager& l, CallArgs&) -> CallAnswer {
        return ValueText(l.GetIsReady());
    });

    ComponentCalls<RateApp> rate(registry, "RateApp", [] { return RateApp::instance; });
    rate.Op("Rate", &RateApp::Rate);

    ComponentCalls<AppodealConroll> ads(registry, "AppodealConroll",
                                        [] { return AppodealConroll::intance; });
    for (auto [name, op] : AdList{
             {"ShowBanner", &AppodealConroll::ShowBanner},
             {"HideBanner", &AppodealConroll::HideBanner},
             {"ShowInterstitial", &AppodealConroll::ShowInterstitial},
             {"ShowReward", &AppodealConroll::ShowReward},
         })
        ads.Op(name, op);
    ads.Field("IsFail", &AppodealConroll::IsFail);
}
