// Session side of the board controller: creation and the start sequence, choosing and loading
// levels, saving after every move, resuming after a restart, the board reveal, the ad-panel
// sequence, the connectivity probe and share links.
#include <algorithm>
#include <string>

#include "ads/AppodealConroll.h"
#include "analytics/Analiticks.h"
#include "board/SudokuManager.h"
#include "board/SudokuManagerParts.h"
#include "menus/LocalizationManager.h"
#include "menus/MainMenu.h"
#include "menus/StepsController.h"
#include "platform/Animator.h"
#include "platform/Config.h"
#include "platform/IHttp.h"
#include "platform/IResources.h"
#include "platform/ISettingsStore.h"
#include "platform/IToast.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "prefs/Statistics.h"
#include "themes/ThemeManager.h"

using namespace sudoku_manager_parts;

namespace {

constexpr const char* kDataSaveKey = "dataSave";
constexpr const char* kSavedGameKey = "savedGame";
constexpr int kProbeTimeoutMs = 3000;  // the main thread stands still for at most this long
constexpr size_t kProbeChars = 80;     // the probe marker sits within the page's first 80 chars

std::string Setting(const char* name) {
    const Config* c = Runtime::Get().services.config;
    return c ? c->Get(name) : std::string();
}

// The resource folder of a mode's level files; "" for a value that is not a mode.
std::string LevelPrefix(int32_t mode) {
    switch (mode) {
        case 0:
            return "Tutorial/Level_";
        case 1:
            return "Easy/Level_";
        case 2:
            return "Medium/Level_";
        case 3:
            return "Hard/Level_";
        case 4:
            return "Expert/Level_";
        default:
            return "";
    }
}

// The same level: every cell given or open alike, the same given digits and solution.
bool SameGivens(const DataGame& a, const DataGame& b) {
    if (a.blocks.size() != b.blocks.size()) return false;
    for (size_t i = 0; i < a.blocks.size(); ++i) {
        const DataBlock& x = a.blocks[i];
        const DataBlock& y = b.blocks[i];
        if (x.canEdit != y.canEdit || x.andNum != y.andNum || (!x.canEdit && x.num != y.num))
            return false;
    }
    return true;
}

}  // namespace

// ---- Creation and start ----

SudokuManager::SudokuManager() {
    dataSave = SaveGame{};
    if (Runtime::Exists())
        if (ISettingsStore* store = Runtime::Get().services.store;
            store && store->HasKey(kDataSaveKey)) {
            auto read = SaveGameFromJson(store->GetString(kDataSaveKey));
            if (read) {
                dataSave = read.value();
                RewardCount = dataSave.RewardCount;
            } else {
                Runtime::Get().Log("dataSave unreadable, reward counter starts at 0: " +
                                   read.error());
            }
        }
    intance = this;
}

SudokuManager::~SudokuManager() {
    if (intance == this) intance = nullptr;
}

void SudokuManager::Start() {
    Runtime::Get().scheduler().Start(this, StartSequence());
}

Task SudokuManager::StartSequence() {
    SettleUnknownMode();
    SetupSudokuObjects();
    if (auto* m = MainMenu::intance) m->UpdateTimeUI();
    // The choice comes after every other component's first frame (the menu's resume before the
    // tutorial has ended, the clock's start), and still within the first frame: the first
    // picture shows the level, not an empty grid.
    co_await LaterThisFrame{};
    DecideWhatToLoad();
    startDecided_ = true;
}

void SudokuManager::DecideWhatToLoad() {
    if (GameManager::LastLoaded() == -1 && GameManager::LastLoadedLink() != -1) {
        // A link opens the level it names, also in a mode never played or before the
        // tutorial has ended: the player chose that level, so the tutorial is skipped.
        if (StepsController* steps = StepsController::Instance) steps->SkipForLink();
        GameManager::GameTime(0);
        Runtime::Get().scheduler().Start(
            this, LoadLinkNewGame(static_cast<int32_t>(GameManager::GameMode()),
                                  GameManager::LastLoadedLink()));
    } else if (GameManager::LastLoaded() == -1) {
        GameManager::GameTime(0);
        BeginNewGame();
        GameManager::LastLoadedLink(-1);
    } else if (GameManager::LastLoadedLink() == -1) {
        LoadLastSave();
    } else {
        // The stored pending level, not this launch's: a start with a link that ended before
        // the level loaded leaves the link pending for the next start, which has no link.
        GameManager::GameTime(0);
        Runtime::Get().scheduler().Start(
            this, LoadLinkNewGame(static_cast<int32_t>(GameManager::GameMode()),
                                  GameManager::LastLoadedLink()));
    }
}

// A stored mode that is none of the five would give keys of no mode, an empty board and no
// mode name. The saved game is resumed under the mode whose last level it is (its givens
// are that level's), or under Training when no mode's last level matches.
void SudokuManager::SettleUnknownMode() {
    const int32_t stored = static_cast<int32_t>(GameManager::GameMode());
    if (stored >= 0 && stored <= 4) return;
    GameModeType mode = GameModeType::Training;
    const auto saved = GameManager::SavedGame();
    for (int32_t m = 0; saved && m <= 4; ++m) {
        const int32_t level = GameManager::LastLoadedIn(static_cast<GameModeType>(m));
        const std::optional<DataGame> game = level < 0 ? std::nullopt : ReadLevel(m, level);
        if (game && SameGivens(*game, saved.value())) {
            mode = static_cast<GameModeType>(m);
            break;
        }
    }
    Runtime::Get().Log("Stored GameMode " + std::to_string(stored) +
                       " is not a mode; resuming under " + GameModeName(mode));
    GameManager::GameMode(mode);
    if (auto* m = MainMenu::intance) m->UpdateModeUI();
}

void SudokuManager::OnApplicationQuit(bool quitting) {
    if (!quitting) return;
    dataSave.RewardCount = RewardCount;
    if (ISettingsStore* store = Runtime::Get().services.store)
        store->SetString(kDataSaveKey, ToJson(dataSave));
}

// ---- New games ----

// The mode buttons. The mode is not written here but with the new level (LoadNextLevel), so a
// kill while the probe is out brings back the game that was playing, under its own mode.
void SudokuManager::StartTutorial() {
    StartNewGameIn(GameModeType::Training);
}
void SudokuManager::StartEasy() {
    StartNewGameIn(GameModeType::Easy);
}
void SudokuManager::StartMedium() {
    StartNewGameIn(GameModeType::Medium);
}
void SudokuManager::StartHard() {
    StartNewGameIn(GameModeType::Hard);
}
void SudokuManager::StartExpert() {
    StartNewGameIn(GameModeType::Expert);
}

void SudokuManager::StartNewGameIn(GameModeType mode) {
    newGameMode_ = mode;
    vLoadNewGame();
}

void SudokuManager::SwitchMode(GameModeType mode) {
    MainMenu* m = MainMenu::intance;
    if (!m) {
        GameManager::GameMode(mode);
        return;
    }
    switch (mode) {
        case GameModeType::Training:
            m->StartTutorialGame();
            break;
        case GameModeType::Easy:
            m->StartEasyGame();
            break;
        case GameModeType::Medium:
            m->StartMediumGame();
            break;
        case GameModeType::Hard:
            m->StartHardGame();
            break;
        case GameModeType::Expert:
            m->StartExpertGame();
            break;
    }
}

void SudokuManager::vLoadNewGame() {
    if (auto* m = MainMenu::intance) m->PauseGame();
    BeginNewGame();
}

void SudokuManager::BeginNewGame() {
    Scheduler& scheduler = Runtime::Get().scheduler();
    if (newGameSequence_ != 0 && scheduler.IsRunning(newGameSequence_)) return;
    newGameSequence_ = scheduler.Start(this, LoadNewGame());
}

// Reports a new level of the mode to analytics (training levels go unreported).
void SudokuManager::ReportLevelStart(int32_t mode) {
    Analiticks* a = Reporter(analiticks);
    if (!a) return;
    switch (mode) {
        case 1:
            a->LevelEasyanaliticks();
            break;
        case 2:
            a->Levelnormalanaliticks();
            break;
        case 3:
            a->LevelHardanaliticks();
            break;
        case 4:
            a->LevelExpertanaliticks();
            break;
        default:
            break;
    }
}

int32_t SudokuManager::LevelTotal(int32_t mode) const {
    switch (mode) {
        case 0:
            return totalTutorialLevel;
        case 1:
            return totalEasyLevel;
        case 2:
            return totalMediumLevel;
        case 3:
            return totalHardLevel;
        case 4:
            return totalExpertLevel;
        default:
            return 0;
    }
}

Task SudokuManager::LoadNewGame() {
    SequenceGuard underWay(sequencesUnderWay_);
    std::string html;
    // The first level of a mode has no ad step: whatever the probe answers, the level comes
    // next, so the probe goes out but the level does not wait for its answer (a first start
    // shows its level in the first picture). It is then taken as no answer.
    if (GameManager::LastLoadedIn(newGameMode_.value_or(GameManager::GameMode())) == -1)
        Runtime::Get().scheduler().Start(this,
                                         GetHtmlFromUri(Setting("probe_address"), &firstProbe_));
    else
        co_await GetHtmlFromUri(Setting("probe_address"), &html);
    // The mode is settled when the probe has answered: a mode button tapped meanwhile wins.
    const GameModeType mode = newGameMode_.value_or(GameManager::GameMode());
    newGameMode_.reset();
    if (html.empty()) {
        Show(mainmenu, false);
        Show(NewFinal, false);
    } else if (html.find(Setting("probe_marker")) != std::string::npos) {
        if (GameManager::LastLoadedIn(mode) == -1) {
            Show(LoadedAds, false);
        } else {
            Show(LoadedAds, true);
            Runtime::Get().scheduler().Start(this, panelappodeal());
            if (auto* ads = Ads(appodealConroll))
                co_await ads->startNewGame([this](bool shown) { Show(LoadedAds, shown); });
        }
    }
    Show(mainmenu, false);
    Show(LoadedAds, false);
    if (NewFinal && NewFinal->activeSelf()) NewFinal->SetActive(false);
    LoadNextLevel(mode);
}

// The level after the last one loaded in `mode`, wrapping round after the mode's last level.
// The mode, the level, the board and the clock are written in one batch, and only once the
// level's file has been read: a kill at any moment brings back the old game or the new one.
void SudokuManager::LoadNextLevel(GameModeType mode) {
    const int32_t m = static_cast<int32_t>(mode);
    const int32_t total = LevelTotal(m);
    // Without a level total there is nothing to wrap round; level 0 is the one level known.
    int32_t level = total > 0 ? (GameManager::LastLoadedIn(mode) + 1) % total : 0;
    // A level that cannot be read is skipped for the next one; a mode without any readable
    // level says so, and the game that was playing stays.
    std::optional<DataGame> game;
    for (int32_t tried = 0; !game && tried < std::max(total, 1); ++tried) {
        if (tried > 0) level = (level + 1) % total;
        game = ReadLevel(m, level);
    }
    if (!game) {
        Runtime::Get().Log("No level of mode " + std::to_string(m) + " can be read");
        if (IToast* toast = Runtime::Get().services.toast)
            toast->Show(LocalizationManager::Text("no_readable_level"), 3);
        return;
    }
    ISettingsStore::Batch batch(Runtime::Get().services.store);
    SwitchMode(mode);
    ReportLevelStart(m);
    LoadLevel(*game, m, level);
}

Task SudokuManager::GetHtmlFromUri(std::string resource, std::string* html) {
    html->clear();
    IHttp* http = Runtime::Get().services.http;
    if (!http) co_return;
    const std::shared_ptr<HttpRequest> request = http->Get(resource, kProbeTimeoutMs);
    if (!request) co_return;
    // A named awaiter: GCC 12 destroys a temporary one that holds a capturing lambda twice.
    WaitUntil answered{[request] { return request->Done(); }};
    if (!request->Done()) co_await answered;
    const HttpResponse response = request->Response();
    if (response.Failed() || response.status < 200 || response.status > 298) co_return;
    html->assign(kProbeChars, '\0');
    std::copy_n(response.body.begin(), std::min(kProbeChars, response.body.size()), html->begin());
}

// ---- Loading ----

std::optional<DataGame> SudokuManager::ReadLevel(int32_t mode, int32_t level) const {
    const std::string prefix = LevelPrefix(mode);
    IResources* resources = Runtime::Get().services.resources;
    const auto text = prefix.empty() || !resources
                          ? std::nullopt
                          : resources->LoadText(prefix + std::to_string(level));
    if (!text) {
        Runtime::Get().Log("Level file missing: mode " + std::to_string(mode) + " level " +
                           std::to_string(level));
        return std::nullopt;
    }
    auto game = DataGameFromJson(*text);
    if (!game) {
        Runtime::Get().Log("Level file unreadable: " + prefix + std::to_string(level) + ": " +
                           game.error());
        return std::nullopt;
    }
    return game.value();
}

// The level's file is read before anything changes: a level that cannot be read leaves the
// game as it was (board, level and clock), so the player can go on with it. Only the pending
// link of the mode is cleared, so that a broken link is not tried again at every start.
void SudokuManager::LoadGame(int32_t mode, int32_t level) {
    const auto game = ReadLevel(mode, level);
    if (!game) {
        GameManager::LastLoadedLink(-1);
        return;
    }
    ISettingsStore::Batch batch(Runtime::Get().services.store);
    LoadLevel(*game, mode, level);
}

void SudokuManager::LoadLevel(const DataGame& game, int32_t mode, int32_t level) {
    if (auto* a = Reporter(analiticks)) a->UserStartedLevel(ModeName());
    GameManager::GameTime(0);
    if (auto* m = MainMenu::intance) {
        m->PauseGame();
        m->UpdateModeUI();
        m->UpdateTimeUI();
    }
    GameManager::LastLoadedLink(-1);
    DeSelectAll();  // a new level starts without the last one's selection
    LoadGame(game, level);
    if (auto* stats = Statistics::intance) stats->GameStarted(mode);
    DebugGame();
}

void SudokuManager::LoadGame(const DataGame& game, int32_t index) {
    PutGame(game, index, nullptr);
}

// A loaded game starts a history of its own; a resumed one takes back the history saved with
// it, when that still stands on the saved board. The board is drawn once, after the load.
void SudokuManager::PutGame(const DataGame& game, int32_t index, const std::string* history) {
    const int32_t mode = static_cast<int32_t>(GameManager::GameMode());
    // Without built cells there is no board to write into (the record's cells wait for none).
    if (!blocks.empty()) session_.Start(BoardOf(game, board()), mode, index);
    if (history && !blocks.empty()) {
        const std::string why = session_.RestoreHistory(*history, board(), mode, index);
        if (!why.empty())
            Runtime::Get().Log(std::string("Undo history of the saved game ignored (") + why +
                               "); the game goes on without it");
    }
    ISettingsStore::Batch batch(Runtime::Get().services.store);
    UpdateUI();
    GameManager::SavedGame(game);
    GameManager::LastLoaded(index);
    SaveHistory();
    UpdateAllBlockUI();
    if (!GameManager::IsGamePause()) Runtime::Get().scheduler().Start(this, PlayNewGameAnimation());
}

void SudokuManager::LoadLastSave() {
    if (GameManager::IsGamePause())
        if (auto* m = MainMenu::intance) m->PauseGame();
    auto saved = GameManager::SavedGame();
    if (!saved || saved.value().blocks.size() < 81) {
        SetAsideUnreadableSave(saved ? "it holds " + std::to_string(saved.value().blocks.size()) +
                                           " cells"
                                     : saved.error());
        LoadNextLevel(GameManager::GameMode());
        return;
    }
    const ISettingsStore* store = Runtime::Get().services.store;
    const std::optional<std::string> history =
        store && store->HasKey(kUndoKey) ? std::optional(store->GetString(kUndoKey)) : std::nullopt;
    PutGame(saved.value(), GameManager::LastLoaded(), history ? &*history : nullptr);
}

// A saved game that cannot be played on keeps its text under a key of its own, so that it can
// still be looked at, and the log says why.
void SudokuManager::SetAsideUnreadableSave(const std::string& why) {
    ISettingsStore* store = Runtime::Get().services.store;
    if (store && store->HasKey(kSavedGameKey))
        store->SetString(kUnreadableSaveKey, store->GetString(kSavedGameKey));
    Runtime::Get().Log("Saved game cannot be resumed (" + why + "); kept under " +
                       kUnreadableSaveKey + ", starting the next level");
}

// The board and its history together: a kill between the two writes keeps both or neither.
void SudokuManager::SaveSudoku() {
    ISettingsStore::Batch batch(Runtime::Get().services.store);
    GameManager::SavedGame(blocks.empty() ? DataGame{} : RecordOf(board()));
    SaveHistory();
}

void SudokuManager::SaveHistory() {
    ISettingsStore* store = Runtime::Get().services.store;
    if (store && !blocks.empty()) store->SetString(kUndoKey, session_.HistoryText());
}

void SudokuManager::RestartGame() {
    LoadGame(static_cast<int32_t>(GameManager::GameMode()), GameManager::LastLoaded());
}

void SudokuManager::DebugGame() {
    CountNum();
}

// ---- Board reveal and the ad panel ----

Task SudokuManager::PlayNewGameAnimation() {
    GameManager::IsGamePause(true);
    for (int r = 0; r < 9; ++r) {
        for (int i = 9 * r; i < 9 * r + 9; ++i) BlockAnimUpperBg(i);
        co_await WaitSeconds{0.05f};
    }
    GameManager::IsGamePause(false);
    CountNum();  // the pad's counts come back with the board
}

void SudokuManager::BlockAnimUpperBg(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= blocks.size()) return;
    Image* cover = blocks[index]->upperBg;
    if (!cover) return;
    Animator& animator = Runtime::Get().animator();
    if (animator.IsAnimating(cover)) animator.CancelAll(cover);
    Show(cover->element(), true);
    const Theme& theme = Scheme();
    cover->color = theme.darkColor;
    const Animator::Id id = animator.AnimateColor(cover, theme.boxNormalColor, 0.5f, Ease::Linear);
    animator.OnComplete(id, [cover] { Show(cover->element(), false); });
}

void SudokuManager::ListenTo(AppodealConroll& ads) {
    appodealConroll = &ads;
    auto hide = [](Element* panel) {
        if (panel && panel->activeSelf()) panel->SetActive(false);
    };
    const std::weak_ptr<char> alive = alive_;
    ads.adPanelsDone.AddListener([this, alive, hide](bool loadedAds) {
        if (alive.expired()) return;
        if (loadedAds) hide(LoadedAds);
        hide(NewFinal);
        hide(mainmenu);
    });
    ads.hintGranted.AddListener([this, alive] {
        if (!alive.expired()) UpdateUI();
    });
}

void SudokuManager::ListenTo(ThemeManager& themes) {
    const std::weak_ptr<char> alive = alive_;
    themes.schemeChosen.AddListener([this, alive] {
        if (!alive.expired()) UpdateAllBlockUI();
    });
}

Task SudokuManager::panelappodeal() {
    Show(appodealPanel, true);
    if (auto* ads = Ads(appodealConroll)) ads->HideBanner();
    co_await WaitSeconds{1};
    if (appodealPanel && appodealPanel->activeSelf()) {
        appodealPanel->SetActive(false);
        if (auto* ads = Ads(appodealConroll)) ads->ShowBanner();
    }
}
