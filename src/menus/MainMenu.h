// The menu, pause and settings layer over the board: pausing and resuming, the game clock, the
// mode label, the settings toggles, the new-game menu, the automatic day/night scheme from the
// light sensor, the first banner after start, and the terms-of-use and privacy-policy links.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Scheduler.h"

class ILightSensor;

class MainMenu : public Component {
  public:
    MainMenu();
    ~MainMenu() override;

    // Fields, set with the scene unless said otherwise.
    int clickchangelvl = 0;  // next position (0-4) in the mode cycle of changeLVl
  private:
    ILightSensor* test = nullptr;  // the light sensor; looked up on the first frame and again
                                   // whenever it is found missing
  public:
    std::vector<Label*> numhelptxt;  // remaining-count labels of the number pad (shown/hidden)
    Element* pauseDialoag = nullptr;
    Label* timeLable = nullptr;            // elapsed time of the game
    Label* modeLable = nullptr;            // localised name of the current mode
    Element* newGameBG = nullptr;          // dimming background behind the new-game menu
    Element* newGameMenu = nullptr;        // the new-game panel, moved vertically
    Element* mainmenubtn = nullptr;        // shown again when the new-game menu closes
    Toggle* duplicateToggle = nullptr;     // HighlightDuplicate
    Toggle* identicalNumToggle = nullptr;  // HighlightIdenticalNumbers
    Toggle* dayOrNightToggle = nullptr;    // DayOrNight; its state is read by others too
    Toggle* ShowRestOfNumTogle = nullptr;  // ShowRestOfNum
    static MainMenu* intance;              // the one menu, set when it is created
  private:
    bool flagStartedApp = false;  // the first banner since start has been requested
  public:
    ::CanvasScaler* CanvasScaler = nullptr;  // the canvas's scaling, adapted for tall screens
    Toggle* autoToggle = nullptr;  // AutoRemoveNotes; optional (null: the setting stays as stored)
    Toggle* analyticsToggle = nullptr;  // the player's consent to usage reports; optional
    Toggle* compactToggle = nullptr;    // CompactNotation: explain names cells r4c7; optional

    // Operations (scene controls unless a caller is named).
    void PauseGame();               // pause, show the pause dialog, redraw the board
    void PauseClick();              // the pause button: PauseGame, then report
    void ResumeGame(bool withAds);  // resume; optional interstitial, first banner, report
    void OnInterstitialShown();     // ResumeGame(false)
    void UpdateTimeUI();            // GameTime into timeLable
    void UpdateModeUI();            // the localised mode name into modeLable
    // A new game clock: adds one second to GameTime per real second while not paused. The
    // caller starts it on its own object. At most one clock counts at a time: a clock started
    // while another runs ends at once.
    Task UpdateTime();
    void newgame();  // starts a game clock on the menu's object
    void OpenNewMenu();
    void CloseNewMenu();
    void StartTutorialGame();    // GameMode := Training
    void StartEasyGame();        // GameMode := Easy
    void StartMediumGame();      // GameMode := Medium
    void StartHardGame();        // GameMode := Hard
    void StartExpertGame();      // GameMode := Expert
    void changeLVl();            // cycle GameMode through the five modes
    void RestartGame();          // run the board's new-game sequence on the menu's object
    void ShowRestOfNumTogleE();  // show or hide the remaining-count labels
    void dayOrNightToggleE();    // automatic light/dark scheme (every frame)
    void TermsOfUse();           // open the terms-of-use address
    void PrivacyPolicy();        // open the privacy-policy address
    // "Open a shared link": reads the clipboard (on the web the answer may come later), then
    // OpenPastedLink.
    void PasteLink();
    // Opens the level of the link in `text` and closes the menu, after asking when a started
    // game would be lost; true when the link is one to open (opened, or asked about). Text
    // without a usable link says so in a toast.
    bool OpenPastedLink(const std::string& text);
    void SetupToggles();  // listeners and stored states of the settings toggles

    void Start() override;

    static bool ClockRunning() { return runningClocks_ > 0; }  // a game clock counts now

  private:
    static void OpenLinkLevel(const std::map<std::string, std::string>& extras);
    static Task RunClock();
    Task AspectRoutine();
    Task LoadBanner();  // the first banner, 6 s after the first resume

    static int runningClocks_;    // game clocks alive (0 or 1); clocks may run on other objects
    bool bannerPending_ = false;  // a first-banner sequence is waiting
};
