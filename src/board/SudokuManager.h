// The board controller: the face of the game in play. It owns the session (the board and its
// history of boards, for undo and redo) and the 81 cells that draw it, and turns the player's
// actions into moves on the board — selection, digit and note entry, eraser, hints, undo and
// redo, explained steps — then saves, redraws and tells the number pad and control panel. It
// also runs loading, saving, resuming, the board reveal, completion and the result.
// There is one; the seed's access point `intance` is set when it is made.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "game/GameSession.h"
#include "logic/CandidateGrid.h"
#include "logic/Step.h"
#include "platform/Event.h"
#include "platform/ILinkHandler.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "prefs/GameModeType.h"
#include "session/DataGame.h"
#include "session/SaveGame.h"

class AppodealConroll;
class ThemeManager;
class Analiticks;
class FacebookAnalytics;

class SudokuManager : public Component, public ILinkHandler {
  public:
    SudokuManager();  // sets `intance` and restores the reward counter from "dataSave"
    ~SudokuManager() override;

    static SudokuManager* intance;

    // ---- Board (set with the scene unless noted) ----
    Element* cellTemplate = nullptr;      // the scene object every cell is cloned from
    std::array<Element*, 9> boxPrents{};  // the nine box containers, box order 0-8
    std::vector<Block*> blocks;           // the 81 cells in board order; empty until built
    bool PencilOn = false;                // notes mode; not stored across runs
    int32_t RewardCount = 0;              // rewarded-video requests since the last reset
    AppodealConroll* appodealConroll = nullptr;
    Analiticks* analiticks = nullptr;
    FacebookAnalytics* facebookAnalytics = nullptr;
    Image* pencilImage = nullptr;      // the notes-mode control
    Color activeColor;                 // its tint with notes mode on
    Color deactiveColor;               // and off
    Label* hintCount = nullptr;        // hints left, on the hint badge
    Element* hintCountObj = nullptr;   // the badge
    Element* hintAdIconObj = nullptr;  // the video icon shown instead at 0 hints
    Label* hintlabel = nullptr;        // the hint control's caption
    Element* HintTransform = nullptr;  // the badge's placement
    Label* textnum1 = nullptr;         // remaining count of each digit
    Label* textnum2 = nullptr;
    Label* textnum3 = nullptr;
    Label* textnum4 = nullptr;
    Label* textnum5 = nullptr;
    Label* textnum6 = nullptr;
    Label* textnum7 = nullptr;
    Label* textnum8 = nullptr;
    Label* textnum9 = nullptr;
    Button* lowbtn1 = nullptr;  // digit buttons of the pad (each with an Image)
    Button* lowbtn2 = nullptr;
    Button* lowbtn3 = nullptr;
    Button* lowbtn4 = nullptr;
    Button* lowbtn5 = nullptr;
    Button* lowbtn6 = nullptr;
    Button* lowbtn7 = nullptr;
    Button* lowbtn8 = nullptr;
    Button* lowbtn9 = nullptr;
    Label* lovbtntxt1 = nullptr;  // the digit captions of those buttons
    Label* lovbtntxt2 = nullptr;
    Label* lovbtntxt3 = nullptr;
    Label* lovbtntxt4 = nullptr;
    Label* lovbtntxt5 = nullptr;
    Label* lovbtntxt6 = nullptr;
    Label* lovbtntxt7 = nullptr;
    Label* lovbtntxt8 = nullptr;
    Label* lovbtntxt9 = nullptr;

    // ---- Session ----
    SaveGame dataSave;               // the record kept under "dataSave"
    int32_t LinkLevel = 0;           // level of the link given at this launch
    int32_t totalTutorialLevel = 0;  // level files per mode, set with the scene
    int32_t totalEasyLevel = 0;
    int32_t totalMediumLevel = 0;
    int32_t totalHardLevel = 0;
    int32_t totalExpertLevel = 0;
    Element* mainmenu = nullptr;       // hidden when a new game starts
    Element* NewFinal = nullptr;       // the last result panel
    Element* LoadedAds = nullptr;      // waiting-for-ad panel
    Element* appodealPanel = nullptr;  // the ad panel of the ad-panel sequence

    // ---- Result panels ----
    Label* timeLbl = nullptr;  // time of the finished game (two places)
    Label* timeLb2 = nullptr;
    Label* ScoreFinal = nullptr;
    Label* bestTimeLbl = nullptr;
    Label* modeLbl = nullptr;
    Label* PreviousScore = nullptr;   // best time before this game; not drawn if none
    Label* DeltaFinal = nullptr;      // difference to the previous best, signed
    Image* DeltaImage = nullptr;      // coloured mark beside the difference
    Color Green;                      // mark for a time at or below the previous best
    Color Red;                        // and above it
    Element* BestTime = nullptr;      // badge: new or equalled best, first finish
    Element* WellDone = nullptr;      // badge: slower than the previous best
    Element* newrecord = nullptr;     // panel for a time at or below the previous best
    Element* FinishPanel = nullptr;   // panel for every other finish
    TextInput* inputField = nullptr;  // receives the share link of the finished level

    // ---- The game in play ----
    const game::GameSession& session() const { return session_; }
    const game::Board& board() const { return session_.board(); }
    // Raised once for each digit the player enters that clashes with a peer's; the reports of
    // mistakes listen to it.
    Event<> wrongEntry;

    // Follows the ad glue: its waiting panels go when an interstitial is over, and the control
    // panel shows a hint a video gave. The composition root calls it once.
    void ListenTo(AppodealConroll& ads);
    // Redraws the board in every scheme the theme manager chooses.
    void ListenTo(ThemeManager& themes);

    // ---- Board and selection ----
    void SetupSudokuObjects();             // (re)builds the 81 cells and their peer lists
    Block* CurrentSelected() const;        // first selected cell, or null
    int32_t CurrentSelectedIndex() const;  // its position; 0 when none is selected
    void DeSelectAll();                    // clears the selection; draws nothing
    void UpdateAllBlockUI();               // redraws every cell, then recounts the pad

    // ---- Entry actions ----
    void OnBlockClick(Block* b);
    void SetNumber(int32_t i);  // a digit 1-9 into the selected cell (or a note)
    void PencilClick();
    void EraserClick();
    void AutoNotes();  // every empty cell's notes become its candidates, as one move

    // ---- Hints ----
    void GetHint();
    void rewardsend();

    // ---- Undo and redo: moves along the session's boards ----
    void OnUndoAction();
    void OnRedoAction();  // makes the last undone move again

    // ---- Explained steps ----
    // Makes a logical step as one move: its digits written (clearing that note in the peers
    // when AutoRemoveNotes is on) and its candidates removed from the notes. A cell without
    // notes first gets the candidates `grid` gave it, so that the removal shows and lasts.
    void ApplyStep(const logic::Step& step, const logic::CandidateGrid& grid);

    // ---- Number pad and control panel ----
    void CountNum();
    void UpdateUI();

    // ---- Loading, saving and resuming ----
    void StartTutorial();
    void StartEasy();
    void StartMedium();
    void StartHard();
    void StartExpert();
    void vLoadNewGame();
    // Starts the new-game sequence on this controller, unless one is already under way (a
    // second tap of a mode button while the probe is out only changes the mode it starts in).
    void BeginNewGame();
    Task LoadNewGame();                          // the new-game sequence; prefer BeginNewGame
    void LoadGame(int32_t mode, int32_t level);  // from the level file
    void LoadGame(const DataGame& game, int32_t index);  // a board record
    void LoadLastSave();
    void SaveSudoku();
    void RestartGame();
    void DebugGame();
    Task PlayNewGameAnimation();  // the board reveal
    void BlockAnimUpperBg(int32_t index);
    Task panelappodeal();  // the ad-panel sequence
    // The probe: 80 characters of the page at `resource`, or "", into *html. Waits for the
    // answer as a timed sequence does, so frames go on meanwhile.
    Task GetHtmlFromUri(std::string resource, std::string* html);

    // ---- Completion ----
    bool IsGameCompleted() const;
    Task ShowGameOverPopup();  // the result sequence
    Task DoneOff();
    Task RateAfterResult();  // the rate prompt, once the last result panel has been seen
    static constexpr float kResultSeenSeconds = 3;  // the last panel shown before the prompt
    void finishnewgameclick();

    // ---- Share links ----
    void copy();
    void LoadLinkGame(int32_t mode, int32_t level);
    Task LoadLinkNewGame(int32_t mode, int32_t level);  // the link sequence

    // ---- Links that reach the running game ----
    bool ReadyForLink() const override;
    void OpenLink(const std::map<std::string, std::string>& extras) override;

    // ---- Platform callbacks ----
    void Start() override;                  // starts the start sequence
    void OnApplicationQuit(bool quitting);  // writes the reward counter when true

    // Where the saved-game text goes when it cannot be read, so it is not lost.
    static constexpr const char* kUnreadableSaveKey = "savedGame_unreadable";
    // The saved game's history of boards (GameSession::HistoryText), written with every save,
    // so that undo and redo survive a restart. "savedGame" stays the truth: a history that does
    // not stand on it is ignored.
    static constexpr const char* kUndoKey = "savedGameUndo";

  private:
    Task StartSequence();
    // The start's choice: a pending link, a new game, or the saved game. Also for a link that
    // reaches the running game.
    void DecideWhatToLoad();
    void SettleUnknownMode();  // a stored GameMode outside 0-4 becomes the saved game's mode
    void LoadNextLevel(GameModeType mode);
    void SwitchMode(GameModeType mode);  // GameMode := mode, through the menu's mode starters
    // Steps of a level load once its file has been read; `mode` is the current mode.
    void LoadLevel(const DataGame& game, int32_t mode, int32_t level);
    std::optional<DataGame> ReadLevel(int32_t mode, int32_t level) const;  // logs a failure
    void StartNewGameIn(GameModeType mode);
    void ReportLevelStart(int32_t mode);  // the level-start report of a mode, none for training
    void SetAsideUnreadableSave(const std::string& why);
    // A board record into the session (with the saved history when one is given), then the
    // steps every load takes: redraw, save, level, reveal.
    void PutGame(const DataGame& game, int32_t index, const std::string* history);
    void SaveHistory();
    Block* CellAt(int32_t index) const;  // null outside the built board
    void SelectOnly(int32_t index);      // the cell at index selected, no other
    int32_t LevelTotal(int32_t mode) const;
    Label* Textnum(int d) const;
    Button* Lowbtn(int d) const;
    Label* Lovbtntxt(int d) const;
    std::string ShareLink() const;

    game::GameSession session_;
    // The listeners given to other components hold this, so they do nothing once the board is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    // The mode a mode button asked for; written with the new level, after the probe, so that
    // the mode, the board, the level and the clock change together.
    std::optional<GameModeType> newGameMode_;
    std::string firstProbe_;  // the answer of a probe that no level waits for; unread
    Scheduler::Id newGameSequence_ = 0;
    bool startDecided_ = false;
    // New-game, link and result sequences under way: a link waits for them to end. Counted
    // by a guard inside each sequence, so a sequence stopped with its owner counts off too;
    // shared, since a sequence's frame may be freed after the controller.
    std::shared_ptr<int> sequencesUnderWay_ = std::make_shared<int>(0);
    struct SequenceGuard {
        std::shared_ptr<int> count;
        explicit SequenceGuard(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~SequenceGuard() { --*count; }
        SequenceGuard(const SequenceGuard&) = delete;
        SequenceGuard& operator=(const SequenceGuard&) = delete;
    };
};
