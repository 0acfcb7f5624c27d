#include "analytics/FacebookAnalytics.h"

#include "analytics/Analiticks.h"
#include "menus/MainMenu.h"
#include "platform/IAppEvents.h"
#include "platform/Runtime.h"

FacebookAnalytics* FacebookAnalytics::intance = nullptr;

namespace {

IAppEvents* AppEvents() {
    return Runtime::Exists() ? Runtime::Get().services.appEvents : nullptr;
}

// Completions of the service may come after this component (or the whole game) is gone, so
// they reach the game through the runtime and the static instance, never a captured pointer.
void ActivateAfterInit() {
    if (!Runtime::Exists()) return;
    Runtime::Get().Log("App events initialised");
    if (auto* a = AppEvents()) a->ActivateApp();
}

void ActivateAfterResumeInit() {
    if (auto* a = AppEvents()) a->ActivateApp();
    if (auto* f = FacebookAnalytics::intance) f->ev();
}

}  // namespace

FacebookAnalytics::FacebookAnalytics() {
    intance = this;
}

FacebookAnalytics::~FacebookAnalytics() {
    if (intance == this) intance = nullptr;
}

void FacebookAnalytics::Awake() {
    auto* a = AppEvents();
    if (!a) return;
    if (a->IsInitialized())
        a->ActivateApp();
    else
        a->Initialize(&ActivateAfterInit);
}

void FacebookAnalytics::OnApplicationPause(bool paused) {
    if (paused) return;  // going into the background reports nothing
    auto* a = AppEvents();
    if (!a) return;
    if (a->IsInitialized()) {
        a->ActivateApp();
    } else {
        Runtime::Get().Log("App events not initialised on resume; initialising");
        a->Initialize(&ActivateAfterResumeInit);
    }
}

void FacebookAnalytics::ev() {
    auto* an = Analiticks::intance;
    if (!an) return;
    const MainMenu* menu = MainMenu::intance;
    if (menu && menu->dayOrNightToggle && menu->dayOrNightToggle->isOn())
        an->nightUsed();
    else
        an->HelpDayOrNight();
}

void FacebookAnalytics::LogAppEvent(const std::string& name, float valueToSum) {
    auto* a = AppEvents();
    if (!a) return;
    AppEventParameters parameters;
    parameters["mygame_purchased_item"] = element() ? element()->name : std::string();
    a->LogAppEvent(name, valueToSum, parameters);
}

void FacebookAnalytics::rew() {
    LogAppEvent("rewarded video", rewv);
}
void FacebookAnalytics::rew10() {
    LogAppEvent("rewarded video_10", rewv10);
}
void FacebookAnalytics::rew20() {
    LogAppEvent("rewarded video_20", rewv20);
}
void FacebookAnalytics::rew30() {
    LogAppEvent("rewarded video_30", rewv30);
}
void FacebookAnalytics::Pencilanaliticks() {
    LogAppEvent("Used_Pencil", numGold);
}
void FacebookAnalytics::CopiedLink() {
    LogAppEvent("Copied_link", numGold);
}
void FacebookAnalytics::Eriseranaliticks() {
    LogAppEvent("Used_Clear", numGold);
}
void FacebookAnalytics::Backanaliticks() {
    LogAppEvent("Used_Back", numGold);
}
void FacebookAnalytics::LevelEasyanaliticks() {
    LogAppEvent("Started_Easy", numGold);
}
void FacebookAnalytics::Levelnormalanaliticks() {
    LogAppEvent("Started_Medium", numGold);
}
void FacebookAnalytics::LevelHardanaliticks() {
    LogAppEvent("Started_Hard", numGold);
}
void FacebookAnalytics::LevelExpertanaliticks() {
    LogAppEvent("Started_Expert", numGold);
}
void FacebookAnalytics::ThemStandrtanaliticks() {
    LogAppEvent("Used_Day", numGold);
}
void FacebookAnalytics::ThemeGreyanaliticks() {
    LogAppEvent("Used_Grey", numGold);
}
void FacebookAnalytics::ThemeBalckanaliticks() {
    LogAppEvent("Used_Night", numGold);
}
void FacebookAnalytics::ThemeFluxkanaliticks() {
    LogAppEvent("Used_Flux", numGold);
}
void FacebookAnalytics::HelpOnOff() {
    LogAppEvent("HelpOnOff", numGold);
}
void FacebookAnalytics::HelpNumbers() {
    LogAppEvent("Settings_Turned_off_hints", numGold);
}
void FacebookAnalytics::HelpDayOrNight() {
    LogAppEvent("Settings_Turned_off_DayNight", numGold);
}
