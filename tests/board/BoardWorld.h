// A small game world for the board and session tests: a runtime over in-memory services, the
// nine box containers, a cell template, the number pad, the control panel and the result
// panels, and the board controller wired to them. Boards are written as 81-character strings.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/SudokuManager.h"
#include "platform/Config.h"
#include "platform/FrameTiming.h"
#include "platform/IHttp.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/FakeAdService.h"
#include "platform/fakes/FakeHttp.h"
#include "platform/fakes/FakeRateDialog.h"
#include "platform/fakes/MemoryResources.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingClipboard.h"
#include "platform/fakes/RecordingAppEvents.h"
#include "platform/fakes/RecordingEventAnalytics.h"
#include "platform/fakes/RecordingLog.h"
#include "platform/fakes/RecordingProductAnalytics.h"
#include "platform/fakes/RecordingToast.h"
#include "session/DataGame.h"
#include "themes/Theme.h"

namespace board_test {

// A valid solved board, row by row.
inline const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A level: '0' marks a cell to fill (editable, empty), any other digit a given cell. Every cell's
// solution comes from `solution`.
DataGame Level(const std::string& givens, const std::string& solution = kSolution);
// The solution with the cells at `open` left to fill.
std::string WithOpen(const std::vector<int>& open, const std::string& solution = kSolution);

// Colours of the test scheme, all different so that a wrong pick shows.
Theme TestTheme();

class BoardWorld {
public:
    // Builds the scene; with `buildBoard` the board is built at once (no frame runs).
    explicit BoardWorld(bool buildBoard = true);
    ~BoardWorld();

    MemorySettingsStore store;
    MemoryResources resources;
    RecordingLog log;
    RecordingClipboard clipboard;
    RecordingToast toast;
    Config config;
    FakeHttp http;
    AnalyticsRecorder reports;
    RecordingProductAnalytics productAnalytics{reports};
    RecordingEventAnalytics eventAnalytics{reports};
    RecordingAppEvents appEvents{reports};
    FakeAdService ads;
    FakeRateDialog rateDialog;
    std::unique_ptr<Runtime> rt;
    SudokuManager* sm = nullptr;
    Theme theme = TestTheme();

    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Writes the level into the cells and redraws (a load without the session's side effects).
    void Put(const DataGame& game);
    void Select(int index) { sm->OnBlockClick(sm->blocks[index]); }
    Block& Cell(int index) { return *sm->blocks[index]; }
    std::string Digits() const;  // the 81 digits now on the board
    // Names of the product-analytics events since the last call.
    std::vector<std::string> Events();

private:
    uint64_t frame_ = 0;
};

}  // namespace board_test
