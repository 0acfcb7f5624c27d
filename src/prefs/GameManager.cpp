#include "prefs/GameManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "menus/LocalizationManager.h"
#include "platform/ISettingsStore.h"
#include "platform/IToast.h"
#include "platform/Input.h"
#include "platform/Runtime.h"

std::function<void(bool)> GameManager::onDayOrNightWritten;
std::function<void(bool)> GameManager::onShowRestOfNumWritten;
std::function<void()> GameManager::onHighScoreWritten;

GameManager::GameManager() {
    onHighScoreWritten = [this] { scorestate(); };
}

GameManager::~GameManager() {
    onHighScoreWritten = nullptr;
    if (Runtime::Exists())
        if (ISettingsStore* store = Runtime::Get().services.store) {
            store->onRefused = nullptr;
            store->onRecreated = nullptr;
        }
}

namespace {

// Stands in when there is no runtime or it has no store: every key reads as absent and
// writes go nowhere, so the properties give their fresh-install values.
class NoStore : public ISettingsStore {
  public:
    bool HasKey(const std::string&) const override { return false; }
    std::optional<StoreValue> Get(const std::string&) const override { return std::nullopt; }
    void Set(const std::string&, const StoreValue&) override {}
    void DeleteKey(const std::string&) override {}
};

ISettingsStore& Store() {
    static NoStore none;
    if (Runtime::Exists() && Runtime::Get().services.store) return *Runtime::Get().services.store;
    return none;
}

// A flag reads true only for a stored integer of exactly 1; a key that is there with any
// other value (another number, a float, a text) reads false.
bool ReadFlag(const char* key, bool absent) {
    auto v = Store().Get(key);
    if (!v) return absent;
    const int* i = std::get_if<int>(&*v);
    return i && *i == 1;
}

void WriteFlag(const char* key, bool v) {
    Store().SetInt(key, v ? 1 : 0);
}

std::string ModeKey(const char* prefix) {
    return prefix + GameModeName(GameManager::GameMode());
}

constexpr const char* kSavedGame = "savedGame";
constexpr const char* kEmptyBoard = "{\"blocks\":[]}";

}  // namespace

bool GameManager::IsGamePause() {
    return ReadFlag("isGamePause", true);
}
void GameManager::IsGamePause(bool v) {
    WriteFlag("isGamePause", v);
}

GameModeType GameManager::GameMode() {
    return static_cast<GameModeType>(Store().GetInt("GameMode", 0));
}
void GameManager::GameMode(GameModeType v) {
    Store().SetInt("GameMode", static_cast<int32_t>(v));
}

float GameManager::GameTime() {
    return Store().GetFloat("GameTime", 0);
}
void GameManager::GameTime(float v) {
    Store().SetFloat("GameTime", v);
}
void GameManager::CountGameTime(float v) {
    Store().SetLater("GameTime", StoreValue{v});
}

float GameManager::ThemeTimeDelta() {
    return Store().GetFloat("ThemeTimeDelta", 0);
}
void GameManager::ThemeTimeDelta(float v) {
    Store().SetFloat("ThemeTimeDelta", v);
}

bool GameManager::HighlightDuplicate() {
    return ReadFlag("HighlightDuplicate", true);
}
void GameManager::HighlightDuplicate(bool v) {
    WriteFlag("HighlightDuplicate", v);
}

bool GameManager::HighlightIdenticalNumbers() {
    return ReadFlag("HighlightIdenticalNumbers", true);
}
void GameManager::HighlightIdenticalNumbers(bool v) {
    WriteFlag("HighlightIdenticalNumbers", v);
}

bool GameManager::AutoRemoveNotes() {
    return ReadFlag("AutoRemoveNotes", true);
}
void GameManager::AutoRemoveNotes(bool v) {
    WriteFlag("AutoRemoveNotes", v);
}

bool GameManager::CompactNotation() {
    return ReadFlag("CompactNotation", false);
}
void GameManager::CompactNotation(bool v) {
    WriteFlag("CompactNotation", v);
}

bool GameManager::DayOrNight() {
    return ReadFlag("DayOrNight", false);
}
void GameManager::DayOrNight(bool v) {
    // Reported on every write, also when the value does not change.
    if (onDayOrNightWritten) onDayOrNightWritten(v);
    WriteFlag("DayOrNight", v);
}

bool GameManager::ShowRestOfNum() {
    return ReadFlag("ShowRestOfNum", true);
}
void GameManager::ShowRestOfNum(bool v) {
    WriteFlag("ShowRestOfNum", v);
    if (onShowRestOfNumWritten) onShowRestOfNumWritten(v);
}

int32_t GameManager::Hints() {
    return Store().GetInt("Hints", 1);
}
void GameManager::Hints(int32_t v) {
    Store().SetInt("Hints", v);
}

int32_t GameManager::LastLoaded() {
    return LastLoadedIn(GameMode());
}
int32_t GameManager::LastLoadedIn(GameModeType mode) {
    // Until the tutorial has been finished or skipped no level counts as played.
    if (!Store().HasKey("tutorial")) return -1;
    return Store().GetInt("LastLoaded_" + GameModeName(mode), -1);
}
void GameManager::LastLoaded(int32_t v) {
    Store().SetInt(ModeKey("LastLoaded_"), v);
}

int32_t GameManager::LastLoadedLink() {
    return Store().GetInt(ModeKey("LastLoaded_l_"), -1);
}
void GameManager::LastLoadedLink(int32_t v) {
    Store().SetInt(ModeKey("LastLoaded_l_"), v);
}

RecordResult<DataGame> GameManager::SavedGame() {
    auto v = Store().Get(kSavedGame);
    if (!v) return DataGameFromJson(kEmptyBoard);
    const std::string* text = std::get_if<std::string>(&*v);
    if (!text) return RecordResult<DataGame>::Error("savedGame holds a number, not a board");
    return DataGameFromJson(*text);
}
void GameManager::SavedGame(const DataGame& game) {
    Store().SetString(kSavedGame, ToJson(game));
}

float GameManager::HighScoreTime() {
    return Store().GetFloat(ModeKey("HighScore"), 0);
}
void GameManager::HighScoreTime(float v) {
    Store().SetFloat(ModeKey("HighScore"), v);
    if (onHighScoreWritten) onHighScoreWritten();
}

std::string GameManager::GetTimeString(int32_t t) {
    // Integer division truncates toward zero and the remainder keeps the dividend's sign, so a
    // negative duration has negative parts; their absolute values are shown.
    const int32_t h = std::abs(t / 3600);
    const int32_t m = std::abs((t / 60) % 60);
    const int32_t s = std::abs(t % 60);
    char buf[32];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02d : %02d", m, s);
    return buf;
}

int32_t GameManager::ToWholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    const double d = std::trunc(static_cast<double>(seconds));
    if (d <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (d >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

void GameManager::scorestate() {
    struct ModeLabel {
        GameModeType mode;
        Label* label;
    };
    const ModeLabel labels[] = {
        {GameModeType::Training, scoretexttutorial}, {GameModeType::Easy, scoretexteasy},
        {GameModeType::Medium, scoretextmedium},     {GameModeType::Hard, scoretexthard},
        {GameModeType::Expert, scoretextexpert},
    };
    ISettingsStore& store = Store();
    for (const ModeLabel& ml : labels) {
        const std::string key = "HighScore" + GameModeName(ml.mode);
        if (!store.HasKey(key) || !ml.label) continue;
        ml.label->text = GetTimeString(ToWholeSeconds(store.GetFloat(key, 0)));
    }
}

namespace {
constexpr float kRetellUnsavedSeconds = 300;

const char* TroubleText(StoreTrouble trouble) {
    switch (trouble) {
        case StoreTrouble::Busy:
            return "progress_not_saved_busy";
        case StoreTrouble::Full:
            return "progress_not_saved_full";
        case StoreTrouble::ReadOnly:
            return "progress_not_saved_read_only";
        default:
            return "progress_not_saved";
    }
}
}  // namespace

void GameManager::Start() {
    scorestate();
    ISettingsStore* store = Runtime::Exists() ? Runtime::Get().services.store : nullptr;
    if (!store) return;
    // A refusal after the store had caught up is news to the player, whatever they were told.
    store->onRefused = [this] {
        toldTrouble_ = StoreTrouble::None;
        KeepRetrying();
    };
    store->onRecreated = [this] { Runtime::Get().scheduler().Start(this, TellRecreated()); };
    if (store->Unsaved()) KeepRetrying();
}

// A frame later, so the toast is not made in the middle of whatever wrote to the store.
Task GameManager::TellRecreated() {
    co_await NextFrame{};
    if (IToast* toast = Runtime::Get().services.toast)
        toast->Show(LocalizationManager::Text("progress_store_recreated"), 4);
}

void GameManager::KeepRetrying() {
    Scheduler& scheduler = Runtime::Get().scheduler();
    if (retrying_ != 0 && scheduler.IsRunning(retrying_)) return;
    retrying_ = scheduler.Start(this, RetryUnsaved());
}

// On a timer of its own, so that what was refused reaches the file while the game stands
// still (paused, idle) as well as with the next move.
Task GameManager::RetryUnsaved() {
    ISettingsStore* store = Runtime::Get().services.store;
    while (store && store->Unsaved()) {
        co_await WaitRealSeconds{kRetrySeconds};
        store->Retry();
        WatchStore();
    }
}

void GameManager::WatchStore() {
    Runtime& rt = Runtime::Get();
    const StoreTrouble trouble =
        rt.services.store ? rt.services.store->Trouble() : StoreTrouble::None;
    const float now = rt.clock.RealTimeSeconds();
    IToast* toast = rt.services.toast;
    if (trouble != StoreTrouble::None &&
        (trouble != toldTrouble_ || now - toldUnsavedAt_ >= kRetellUnsavedSeconds)) {
        if (toast) toast->Show(LocalizationManager::Text(TroubleText(trouble)), 4);
        toldUnsavedAt_ = now;
    } else if (trouble == StoreTrouble::None && toldTrouble_ != StoreTrouble::None) {
        if (toast) toast->Show(LocalizationManager::Text("progress_saved_again"), 2);
    }
    toldTrouble_ = trouble;
}

void GameManager::Update() {
    if (!Runtime::Exists()) return;
    WatchStore();
    Runtime& rt = Runtime::Get();
    if (!rt.input().BackPressed()) return;
    if (closeTopPanel && closeTopPanel()) return;
    const float now = rt.clock.TimeSeconds();
    if (now - lastPressedTime > 2.5f) {
        if (rt.services.toast)
            rt.services.toast->Show(LocalizationManager::Text("back_again"), 1.5f);
        lastPressedTime = now;
    } else {
        rt.quitRequested = true;
    }
}
