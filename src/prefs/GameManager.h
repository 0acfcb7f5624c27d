// The game's persistent values, read from and written to the settings store at every use
// (nothing is cached, so the store is also the session state a restart resumes from), the
// one time format, and the component that fills the best-time labels and quits on a second
// back press.
//
// Properties are getter/setter pairs named after the property: GameManager::Hints() reads,
// GameManager::Hints(3) writes. Flags are stored as the integers 1 and 0 and read as true
// only for exactly 1. Per-mode keys use the mode GameMode() holds at that moment. Without a
// runtime or a store the properties read their fresh-install values and writes are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ISettingsStore.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "prefs/GameModeType.h"
#include "session/DataGame.h"
#include "session/RecordError.h"

class GameManager : public Component {
  public:
    // The game is paused: the board is covered and the timer stands still.
    static bool IsGamePause();  // "isGamePause", true when absent
    static void IsGamePause(bool v);
    static GameModeType GameMode();  // "GameMode", Training when absent; any number kept as is
    static void GameMode(GameModeType v);
    static float GameTime();  // "GameTime", seconds of the running game, 0 when absent
    static void GameTime(float v);
    // The running clock's count: GameTime(v) as reads see it, but on the disk only with the
    // store's next write or Keep, so the clock does not write the disk every second.
    static void CountGameTime(float v);
    static float ThemeTimeDelta();  // "ThemeTimeDelta": GameTime at the last scheme change
    static void ThemeTimeDelta(float v);

    // The player's settings.
    static bool HighlightDuplicate();  // "HighlightDuplicate", true when absent
    static void HighlightDuplicate(bool v);
    static bool HighlightIdenticalNumbers();  // "HighlightIdenticalNumbers", true when absent
    static void HighlightIdenticalNumbers(bool v);
    static bool AutoRemoveNotes();  // "AutoRemoveNotes", true when absent
    static void AutoRemoveNotes(bool v);
    static bool DayOrNight();        // "DayOrNight", false when absent
    static void DayOrNight(bool v);  // tells onDayOrNightWritten first, then stores
    // Explain's sentences name cells "r4c7" rather than "in row 4, column 7".
    static bool CompactNotation();  // "CompactNotation", false when absent
    static void CompactNotation(bool v);
    static bool ShowRestOfNum();        // "ShowRestOfNum", true when absent
    static void ShowRestOfNum(bool v);  // stores, then tells onShowRestOfNumWritten

    static int32_t Hints();  // "Hints", 1 when absent
    static void Hints(int32_t v);
    // Level index last loaded in the current mode ("LastLoaded_" + mode); -1 when none, and
    // always -1 before the tutorial has ended (no key "tutorial").
    static int32_t LastLoaded();
    static void LastLoaded(int32_t v);
    static int32_t LastLoadedIn(GameModeType mode);  // the same for another mode
    // A share link's level waiting to be opened in the current mode ("LastLoaded_l_" + mode);
    // -1 when none.
    static int32_t LastLoadedLink();
    static void LastLoadedLink(int32_t v);
    // The board of the running game ("savedGame"), read afresh at every call: the empty board
    // when absent, an error when the stored value is not the text of a board.
    static RecordResult<DataGame> SavedGame();
    static void SavedGame(const DataGame& game);
    // Best finishing time of the current mode in seconds ("HighScore" + mode); 0 for none.
    static float HighScoreTime();
    static void HighScoreTime(float v);  // stores, then tells onHighScoreWritten

    // Called by the setters above, so that the menu and analytics can react without this
    // class knowing them. Set by those components; empty until then.
    static std::function<void(bool)> onDayOrNightWritten;  // analytics: nightUsed / HelpDayOrNight
    static std::function<void(bool)> onShowRestOfNumWritten;  // the menu shows or hides the counts
    // The menu's best-time labels follow every best time written, not only the one at start;
    // the component sets this while it exists.
    static std::function<void()> onHighScoreWritten;

    // "01 : 15" under an hour, "01 : 02 : 05" from an hour on; the sign is dropped.
    static std::string GetTimeString(int32_t t);
    // Seconds held as a float to whole seconds for GetTimeString: truncated toward zero, NaN as
    // 0, and clamped to the 32-bit range (a cast of an out-of-range float is undefined).
    static int32_t ToWholeSeconds(float seconds);

    // The component: best-time labels, set with the scene (may be null).
    Label* scoretexteasy = nullptr;
    Label* scoretextmedium = nullptr;
    Label* scoretexthard = nullptr;
    Label* scoretextexpert = nullptr;
    Label* scoretexttutorial = nullptr;
    float lastPressedTime = -10;  // clock seconds of the last back press that warned
    // Set with the scene: closes the panel on top (a dialog, a sheet, the menu) and tells
    // whether there was one. A back press it takes goes no further.
    std::function<bool()> closeTopPanel;

    // Puts each mode's stored best time on its label; a mode without one keeps its text.
    void scorestate();
    GameManager();
    ~GameManager() override;
    // Fills the best-time labels, and from now on has the store write again what it could
    // not keep, every few seconds while that lasts.
    void Start() override;
    // A back press closes the panel on top; on the game screen a first one warns with a
    // toast and a second within 2.5 s quits the game. Tells the player when progress stops
    // being kept and why (again every few minutes while it lasts, and at each new refusal
    // after the store had caught up) and when it is kept again.
    void Update() override;

    static constexpr float kRetrySeconds = 3;  // real seconds between two tries of the store

  private:
    void WatchStore();
    void KeepRetrying();  // starts the retries unless they run
    Task RetryUnsaved();
    Task TellRecreated();  // once for each time the store's file was made again
    StoreTrouble toldTrouble_ = StoreTrouble::None;  // what the player was last told
    float toldUnsavedAt_ = 0;                        // real seconds
    Scheduler::Id retrying_ = 0;
};
