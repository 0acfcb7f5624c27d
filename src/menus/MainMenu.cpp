#include "menus/MainMenu.h"

#include <cmath>
#include <string>

#include "ads/AppodealConroll.h"
#include "analytics/Analiticks.h"
#include "board/SudokuManager.h"
#include "menus/ConfirmSheet.h"
#include "menus/LegalPage.h"
#include "menus/LocalizationManager.h"
#include "platform/Animator.h"
#include "platform/Config.h"
#include "platform/IBrowser.h"
#include "platform/IClipboard.h"
#include "platform/ILightSensor.h"
#include "platform/ISettingsStore.h"
#include "platform/IToast.h"
#include "platform/LaunchUri.h"
#include "platform/Runtime.h"
#include "platform/analytics/ConsentGate.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

MainMenu* MainMenu::intance = nullptr;
int MainMenu::runningClocks_ = 0;

namespace {

// At most this many counted seconds of a game left running are lost when the game is killed.
constexpr int kKeepClockSeconds = 5;

// Keeps the count of live game clocks; lives in the clock's frame, so that a clock ended with
// its owner (or with the whole runtime) is no longer counted.
class ClockToken {
  public:
    explicit ClockToken(int& count) : count_(count) { ++count_; }
    ~ClockToken() { --count_; }
    ClockToken(const ClockToken&) = delete;
    ClockToken& operator=(const ClockToken&) = delete;

  private:
    int& count_;
};

bool GamePaused() {
    return GameManager::IsGamePause();
}

void ShowRestOfNumWritten(bool) {
    if (MainMenu* menu = MainMenu::intance) menu->ShowRestOfNumTogleE();
}

}  // namespace

MainMenu::MainMenu() {
    intance = this;
    // Storing ShowRestOfNum shows or hides the remaining counts at once.
    GameManager::onShowRestOfNumWritten = ShowRestOfNumWritten;
}

MainMenu::~MainMenu() {
    if (intance == this) intance = nullptr;
}

void MainMenu::Start() {
    Runtime::Get().scheduler().Start(this, AspectRoutine());
    SetupToggles();
    UpdateModeUI();
    test = Runtime::Get().services.light;
    // Until the tutorial has been finished or skipped, the menu starts the game running.
    const ISettingsStore* store = Runtime::Get().services.store;
    if (store && !store->HasKey("tutorial")) ResumeGame(false);
}

Task MainMenu::AspectRoutine() {
    co_await WaitSeconds{0.01f};
    // Very tall screens (narrower than about 1:2) scale by width so that nothing is cut off.
    if (Runtime::Get().scene().CameraAspect() <= 0.51f && CanvasScaler)
        CanvasScaler->matchWidthOrHeight = 0;
}

void MainMenu::SetupToggles() {
    // Listener first, then the stored state: a toggle whose scene state differs from the
    // setting tells its listener once, which stores the same value again with its side
    // effects (reports, showing or hiding the counts).
    if (duplicateToggle) {
        duplicateToggle->onValueChanged.AddListener(
            [](bool on) { GameManager::HighlightDuplicate(on); });
        duplicateToggle->SetIsOn(GameManager::HighlightDuplicate());
    }
    if (identicalNumToggle) {
        identicalNumToggle->onValueChanged.AddListener(
            [](bool on) { GameManager::HighlightIdenticalNumbers(on); });
        identicalNumToggle->SetIsOn(GameManager::HighlightIdenticalNumbers());
    }
    if (dayOrNightToggle) {
        dayOrNightToggle->onValueChanged.AddListener([](bool on) { GameManager::DayOrNight(on); });
        dayOrNightToggle->SetIsOn(GameManager::DayOrNight());
    }
    if (ShowRestOfNumTogle) {
        ShowRestOfNumTogle->onValueChanged.AddListener(
            [](bool on) { GameManager::ShowRestOfNum(on); });
        ShowRestOfNumTogle->SetIsOn(GameManager::ShowRestOfNum());
    }
    // The settings screen's auto-remove toggle is wired the same way when the scene has one.
    if (autoToggle) {
        autoToggle->onValueChanged.AddListener([](bool on) { GameManager::AutoRemoveNotes(on); });
        autoToggle->SetIsOn(GameManager::AutoRemoveNotes());
    }
    if (compactToggle) {
        compactToggle->onValueChanged.AddListener(
            [](bool on) { GameManager::CompactNotation(on); });
        compactToggle->SetIsOn(GameManager::CompactNotation());
    }
    // The player's consent to usage reports: off until the player turns it on; the analytics
    // services read it from the store.
    if (analyticsToggle) {
        analyticsToggle->onValueChanged.AddListener([](bool on) {
            if (ISettingsStore* store = Runtime::Get().services.store)
                store->SetInt(ConsentGate::kConsentKey, on ? 1 : 0);
        });
        const ISettingsStore* store = Runtime::Get().services.store;
        analyticsToggle->SetIsOnWithoutNotify(store &&
                                              store->GetInt(ConsentGate::kConsentKey, 0) == 1);
    }
}

void MainMenu::UpdateModeUI() {
    const char* key = nullptr;
    switch (GameManager::GameMode()) {
        case GameModeType::Training:
            key = "tutorial_field";
            break;
        case GameModeType::Easy:
            key = "easy_field";
            break;
        case GameModeType::Medium:
            key = "normal_field";
            break;
        case GameModeType::Hard:
            key = "hard_field";
            break;
        case GameModeType::Expert:
            key = "expert_field";
            break;
    }
    if (!key || !modeLable) return;  // a stored mode outside 0-4 keeps the label's text
    const LocalizationManager* texts = LocalizationManager::instance;
    modeLable->text = texts ? texts->GetLocalizedValue(key) : "Localized text not found";
}

Task MainMenu::UpdateTime() {
    return RunClock();
}

// The clock reaches the menu through `intance` at every tick rather than through a captured
// menu: it runs on whichever object started it and may outlive the menu.
Task MainMenu::RunClock() {
    if (runningClocks_ > 0) co_return;  // one clock counts; a second would count double
    ClockToken token(runningClocks_);
    Runtime::Get().Log(std::string("Start ie timer; ") +
                       (GameManager::IsGamePause() ? "True" : "False"));
    int unkept = 0;  // seconds counted since the store last kept the clock
    for (;;) {
        if (!GameManager::IsGamePause()) {
            // Each move, pause and leaving the game writes the store, and the clock with it;
            // a game left running keeps its clock every few seconds.
            GameManager::CountGameTime(GameManager::GameTime() + 1);
            if (++unkept >= kKeepClockSeconds) {
                if (ISettingsStore* store = Runtime::Get().services.store) store->Keep();
                unkept = 0;
            }
            if (MainMenu* menu = intance) menu->UpdateTimeUI();
        }
        // Paused, the clock's wait wakes nobody: a window with nothing else to do sleeps
        // through it, and the clock goes on at the first frame after its second is up.
        co_await WaitRealSeconds{1.0f, &GamePaused};
    }
}

void MainMenu::UpdateTimeUI() {
    if (timeLable)
        timeLable->text =
            GameManager::GetTimeString(GameManager::ToWholeSeconds(GameManager::GameTime()));
}

void MainMenu::PauseGame() {
    GameManager::IsGamePause(true);
    if (pauseDialoag) pauseDialoag->SetActive(true);
    if (SudokuManager* board = SudokuManager::intance) board->UpdateAllBlockUI();
}

void MainMenu::PauseClick() {
    PauseGame();
    if (Analiticks* a = Analiticks::intance) a->pausegme();
}

void MainMenu::ResumeGame(bool withAds) {
    GameManager::IsGamePause(false);
    if (pauseDialoag) pauseDialoag->SetActive(false);
    if (SudokuManager* board = SudokuManager::intance) board->UpdateAllBlockUI();
    if (withAds) {
        if (AppodealConroll* ads = AppodealConroll::intance) ads->ShowInterstitial();
        Runtime::Get().Log("Show ads");
    }
    Runtime::Get().Log("SHow Banner");
    // One first-banner request: a resume while it waits does not schedule another.
    if (!flagStartedApp && !bannerPending_) Runtime::Get().scheduler().Start(this, LoadBanner());
    if (Analiticks* a = Analiticks::intance) a->continuedgame();
}

Task MainMenu::LoadBanner() {
    bannerPending_ = true;
    co_await WaitSeconds{6.0f};
    if (AppodealConroll* ads = AppodealConroll::intance) ads->ShowBanner();
    flagStartedApp = true;
    bannerPending_ = false;
}

void MainMenu::OnInterstitialShown() {
    ResumeGame(false);
}

void MainMenu::newgame() {
    Runtime::Get().scheduler().Start(this, UpdateTime());
}

void MainMenu::OpenNewMenu() {
    if (newGameBG) newGameBG->SetActive(true);
    if (newGameMenu) Runtime::Get().animator().AnimateLocalY(newGameMenu, -640, 0.2f);
}

void MainMenu::CloseNewMenu() {
    if (mainmenubtn) mainmenubtn->SetActive(true);
    if (newGameBG) newGameBG->SetActive(false);
    if (newGameMenu) Runtime::Get().animator().AnimateLocalY(newGameMenu, -1400, 0.2f);
}

void MainMenu::StartTutorialGame() {
    GameManager::GameMode(GameModeType::Training);
}
void MainMenu::StartEasyGame() {
    GameManager::GameMode(GameModeType::Easy);
}
void MainMenu::StartMediumGame() {
    GameManager::GameMode(GameModeType::Medium);
}
void MainMenu::StartHardGame() {
    GameManager::GameMode(GameModeType::Hard);
}
void MainMenu::StartExpertGame() {
    GameManager::GameMode(GameModeType::Expert);
}

void MainMenu::changeLVl() {
    const int taken = clickchangelvl++;
    GameManager::GameMode(static_cast<GameModeType>(taken));
    if (taken >= static_cast<int>(GameModeType::Expert)) clickchangelvl = 0;
}

// The same level again from its file: entries and notes gone, the clock at 0. (Running the
// new-game sequence here would load the mode's next level and skip this one for good.)
void MainMenu::RestartGame() {
    if (SudokuManager* board = SudokuManager::intance) board->RestartGame();
}

void MainMenu::ShowRestOfNumTogleE() {
    const bool show =
        ShowRestOfNumTogle ? ShowRestOfNumTogle->isOn() : GameManager::ShowRestOfNum();
    if (!show)
        if (Analiticks* a = Analiticks::intance) a->HelpNumbers();
    for (Label* label : numhelptxt)
        if (label) label->element()->SetActive(show);
}

void MainMenu::dayOrNightToggleE() {
    if (!dayOrNightToggle || !dayOrNightToggle->isOn()) return;
    if (!test) test = Runtime::Get().services.light;
    if (!test) return;
    const float lux = test->getLux();
    if (lux == ILightSensor::kNoReading || std::isnan(lux)) return;
    ThemeManager* themes = ThemeManager::intance;
    if (!themes || themes->themes.size() < 4) return;
    const Theme* current = &themes->CurrentTheme();
    auto is = [&](int i) { return current == &themes->themes[i]; };
    if (lux > 10) {  // bright: only the light schemes 0 and 1 stay
        if (is(3))
            themes->SwitchThem(0);
        else if (is(2))
            themes->SwitchThem(1);
    } else {  // dim, 10 lux included: only the dark schemes 3 and 2 stay
        if (is(0))
            themes->SwitchThem(3);
        else if (is(1))
            themes->SwitchThem(2);
    }
}

namespace {

void OpenConfiguredAddress(const char* setting) {
    const Services& s = Runtime::Get().services;
    const std::string address = s.config ? s.config->Get(setting) : "";
    if (address.empty()) {
        Runtime::Get().Log(std::string("No address set for ") + setting);
        return;
    }
    if (s.browser) s.browser->OpenURL(address);
}

}  // namespace

// The texts shipped with the game, shown in it; a scene without their page opens the hosted
// copy, when the build names one.
void MainMenu::TermsOfUse() {
    if (LegalPage* page = LegalPage::intance)
        page->Open(LegalPage::Document::Terms);
    else
        OpenConfiguredAddress("terms_of_use_address");
}
void MainMenu::PrivacyPolicy() {
    if (LegalPage* page = LegalPage::intance)
        page->Open(LegalPage::Document::Privacy);
    else
        OpenConfiguredAddress("privacy_policy_address");
}

namespace {

// Longer than any link of the game: whatever else the clipboard holds is not looked into.
constexpr size_t kLongestLink = 2048;

std::string WithoutBlanksAround(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void ShowToast(const char* key) {
    if (IToast* toast = Runtime::Get().services.toast)
        toast->Show(LocalizationManager::Text(key), 3);
}

}  // namespace

void MainMenu::PasteLink() {
    IClipboard* clipboard = Runtime::Get().services.clipboard;
    if (!clipboard) {
        ShowToast("paste_link_none");
        return;
    }
    clipboard->ReadText([](const std::string& text) {
        if (MainMenu* menu = MainMenu::intance) menu->OpenPastedLink(text);
    });
}

// The link on the clipboard opens its level as a later launch's link would. What the
// clipboard holds when it is no link is never logged: it may be anything the player copied.
bool MainMenu::OpenPastedLink(const std::string& pasted) {
    const std::string text = WithoutBlanksAround(pasted);
    if (text.size() > kLongestLink || !LaunchUri::IsLink(text)) {
        ShowToast("paste_link_none");
        return false;
    }
    SudokuManager* board = SudokuManager::intance;
    if (!board || !board->ReadyForLink()) return false;  // a game is being loaded; try again
    const LaunchUri::Parsed link = LaunchUri::Parse(text);
    if (link.error) {
        Runtime::Get().Log("Pasted link ignored: " + *link.error + ": " + text);
        ShowToast("paste_link_bad");
        return false;
    }
    Runtime::Get().Log("Pasted link: " + text);
    ConfirmSheet::AskIfAtStake("confirm_link", "confirm_open_link",
                               [extras = link.extras] { OpenLinkLevel(extras); });
    return true;
}

// The level of a link the player pasted and agreed to open.
void MainMenu::OpenLinkLevel(const std::map<std::string, std::string>& extras) {
    SudokuManager* board = SudokuManager::intance;
    if (!board || !board->ReadyForLink()) return;
    board->OpenLink(extras);  // the reader logs a link it refuses
    if (board->LinkLevel < 0) {
        ShowToast("paste_link_bad");
        return;
    }
    if (board->mainmenu) board->mainmenu->SetActive(false);  // the level shows behind it
}
