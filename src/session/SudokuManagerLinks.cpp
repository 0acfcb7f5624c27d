// Share links of the board controller: copying the current level's link, recording a link
// given at launch, and the link sequence that loads it.
#include <map>
#include <optional>
#include <string>

#include "analytics/Analiticks.h"
#include "board/SudokuManager.h"
#include "board/SudokuManagerParts.h"
#include "menus/LocalizationManager.h"
#include "platform/IClipboard.h"
#include "platform/ILaunchExtras.h"
#include "platform/ISettingsStore.h"
#include "platform/IToast.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "session/Open.h"

using namespace sudoku_manager_parts;

void SudokuManager::copy() {
    const std::string link = ShareLink();
    if (link.empty()) return;  // no level of its own to name
    if (auto* clipboard = Runtime::Get().services.clipboard) clipboard->SetText(link);
    if (auto* toast = Runtime::Get().services.toast)
        toast->Show(LocalizationManager::Text("link_copied"), 2);
}

void SudokuManager::LoadLinkGame(int32_t mode, int32_t level) {
    // A link names a mode 0-4 and one of the mode's levels; anything else would send every
    // later use of the mode astray, or switch the mode without a level to show, so such a link
    // is ignored. A mode without levels (its pack is missing) has no level a link could name.
    const int32_t total = mode < 0 || mode > 4 ? 0 : LevelTotal(mode);
    if (mode < 0 || mode > 4 || level < 0 || level >= total) {
        Runtime::Get().Log("Link ignored: mode " + std::to_string(mode) + " level " +
                           std::to_string(level));
        return;
    }
    // The mode and its pending link together: a kill between them would resume the old board
    // under the link's mode.
    ISettingsStore::Batch batch(Runtime::Get().services.store);
    GameManager::GameMode(static_cast<GameModeType>(mode));
    GameManager::LastLoadedLink(level);
    LinkLevel = level;
    if (auto* a = Analiticks::intance) a->linkstarted();
}

Task SudokuManager::LoadLinkNewGame(int32_t mode, int32_t level) {
    SequenceGuard underWay(sequencesUnderWay_);
    co_await NextFrame{};
    Show(LoadedAds, false);
    ReportLevelStart(mode);
    LoadGame(mode, level);
}

bool SudokuManager::ReadyForLink() const {
    return startDecided_ && *sequencesUnderWay_ == 0;
}

namespace {
// A link's extras as launch extras, for the launch-link reader.
struct LinkExtras : ILaunchExtras {
    const std::map<std::string, std::string>& extras;
    explicit LinkExtras(const std::map<std::string, std::string>& e) : extras(e) {}
    bool HasExtra(const std::string& name) const override { return extras.count(name) != 0; }
    std::optional<std::string> GetStringExtra(const std::string& name) const override {
        auto it = extras.find(name);
        if (it == extras.end()) return std::nullopt;
        return it->second;
    }
};
}  // namespace

// The link is read as a launch's would be, and the start's choice then opens it.
void SudokuManager::OpenLink(const std::map<std::string, std::string>& extras) {
    LinkLevel = -1;  // set (0 or more) by LoadLinkGame, for a link the reader takes
    const LinkExtras launch(extras);
    Open::ReadLink(&launch);
    if (LinkLevel < 0) return;  // ignored, and logged, by the reader
    DecideWhatToLoad();
}
