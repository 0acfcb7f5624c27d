#include <string>

#include "app/calls/ComponentCalls.h"
#include "app/calls/SceneCalls.h"
#include "board/BoardNotation.h"
#include "board/SudokuManager.h"
#include "prefs/GameManager.h"

namespace {
SudokuManager* Board() {
    return SudokuManager::intance;
}

// The cell at the index argument, or a failure for an index outside the built board.
Block* CellArg(SudokuManager& b, CallArgs& a, size_t i = 0) {
    auto index = a.Int(i);
    if (!index) return nullptr;
    if (*index < 0 || static_cast<size_t>(*index) >= b.blocks.size()) {
        a.Fail("no cell " + std::to_string(*index));
        return nullptr;
    }
    return b.blocks[*index];
}

// 81 characters, one per cell in board order.
template <class F>
std::string BoardText(const SudokuManager& b, F digit) {
    std::string out;
    for (const Block* c : b.blocks) out += static_cast<char>('0' + digit(*c));
    return out;
}
}  // namespace

void RegisterBoardCalls(CallRegistry& registry) {
    ComponentCalls<SudokuManager> c(registry, "SudokuManager", Board);
    for (auto [name, op] : std::initializer_list<std::pair<const char*, void (SudokuManager::*)()>>{
             {"PencilClick", &SudokuManager::PencilClick},
             {"EraserClick", &SudokuManager::EraserClick},
             {"AutoNotes", &SudokuManager::AutoNotes},
             {"GetHint", &SudokuManager::GetHint},
             {"rewardsend", &SudokuManager::rewardsend},
             {"OnUndoAction", &SudokuManager::OnUndoAction},
             {"OnRedoAction", &SudokuManager::OnRedoAction},
             {"CountNum", &SudokuManager::CountNum},
             {"UpdateUI", &SudokuManager::UpdateUI},
             {"UpdateAllBlockUI", &SudokuManager::UpdateAllBlockUI},
             {"DeSelectAll", &SudokuManager::DeSelectAll},
             {"SetupSudokuObjects", &SudokuManager::SetupSudokuObjects},
             {"StartTutorial", &SudokuManager::StartTutorial},
             {"StartEasy", &SudokuManager::StartEasy},
             {"StartMedium", &SudokuManager::StartMedium},
             {"StartHard", &SudokuManager::StartHard},
             {"StartExpert", &SudokuManager::StartExpert},
             {"vLoadNewGame", &SudokuManager::vLoadNewGame},
             {"LoadLastSave", &SudokuManager::LoadLastSave},
             {"SaveSudoku", &SudokuManager::SaveSudoku},
             {"RestartGame", &SudokuManager::RestartGame},
             {"DebugGame", &SudokuManager::DebugGame},
             {"finishnewgameclick", &SudokuManager::finishnewgameclick},
             {"copy", &SudokuManager::copy},
         })
        c.Op(name, op);
    c.OpInt("SetNumber", &SudokuManager::SetNumber);
    c.OpInt("BlockAnimUpperBg", &SudokuManager::BlockAnimUpperBg);
    c.Call("OnBlockClick", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        if (Block* cell = CellArg(b, a)) b.OnBlockClick(cell);
        return std::nullopt;
    });
    c.Call("LoadGame", 2, 2, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        auto mode = a.Int(0), level = a.Int(1);
        if (mode && level) b.LoadGame(*mode, *level);
        return std::nullopt;
    });
    // A prepared board in the notation of BoardNotation, loaded as a saved game is (for scenarios).
    c.Call("LoadBoard", 4, 4, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        auto givens = a.Text(0), entries = a.Text(1), solution = a.Text(2), notes = a.Text(3);
        if (!givens || !entries || !solution || !notes) return std::nullopt;
        auto cells = BoardNotation::Parse(*givens, *entries, *solution, *notes);
        if (!cells) {
            a.Fail("not a board: givens, entries and solution of 81 digits, 81 groups of notes");
            return std::nullopt;
        }
        DataGame game;
        game.blocks = std::move(*cells);
        b.LoadGame(game, GameManager::LastLoaded());
        return std::nullopt;
    });
    c.Call("LoadLinkGame", 2, 2, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        auto mode = a.Int(0), level = a.Int(1);
        if (mode && level) b.LoadLinkGame(*mode, *level);
        return std::nullopt;
    });
    c.Call("OnApplicationQuit", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        if (auto v = a.Bool(0)) b.OnApplicationQuit(*v);
        return std::nullopt;
    });
    c.Call("CurrentSelectedIndex", 0, 0, [](SudokuManager& b, CallArgs&) -> CallAnswer {
        return ValueText(b.CurrentSelectedIndex());
    });
    c.Call("IsGameCompleted", 0, 0, [](SudokuManager& b, CallArgs&) -> CallAnswer {
        return ValueText(b.IsGameCompleted());
    });
    c.Call("stateList", 0, 0, [](SudokuManager& b, CallArgs&) -> CallAnswer {
        return ValueText(static_cast<int>(b.session().UndoCount()));
    });
    c.Call("redoList", 0, 0, [](SudokuManager& b, CallArgs&) -> CallAnswer {
        return ValueText(static_cast<int>(b.session().RedoCount()));
    });
    // The solution of the board on the screen: each cell's andNum, in board order.
    c.Call("Solution", 0, 0, [](SudokuManager& b, CallArgs&) -> CallAnswer {
        return BoardText(b, [](const Block& cell) { return cell.andNum(); });
    });
    c.Field("PencilOn", &SudokuManager::PencilOn);
    c.Field("RewardCount", &SudokuManager::RewardCount);
    c.Field("LinkLevel", &SudokuManager::LinkLevel);
    c.Field("totalTutorialLevel", &SudokuManager::totalTutorialLevel);
    c.Field("totalEasyLevel", &SudokuManager::totalEasyLevel);
    c.Field("totalMediumLevel", &SudokuManager::totalMediumLevel);
    c.Field("totalHardLevel", &SudokuManager::totalHardLevel);
    c.Field("totalExpertLevel", &SudokuManager::totalExpertLevel);

    // One cell by index: "call Block.num 40".
    ComponentCalls<SudokuManager> cells(registry, "Block", Board);
    // The plain fields of a cell, read the same way.
    auto field = [&cells](const char* name, auto member) {
        cells.Call(name, 1, 1, [member](SudokuManager& b, CallArgs& a) -> CallAnswer {
            Block* cell = CellArg(b, a);
            return cell ? CallAnswer{ValueText((cell->*member)())} : std::nullopt;
        });
    };
    field("num", &Block::num);
    field("andNum", &Block::andNum);
    field("canEdit", &Block::canEdit);

    cells.Call("selected", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        Block* cell = CellArg(b, a);
        return cell ? CallAnswer{ValueText(cell->selected)} : std::nullopt;
    });
    // The notes as nine characters, '1' for a note that is set, digit 1 first.
    cells.Call("hintNum", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        Block* cell = CellArg(b, a);
        if (!cell) return std::nullopt;
        std::string out;
        for (bool n : cell->hintNum()) out += n ? '1' : '0';
        return out;
    });
    cells.Call("IsWoungInput", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        Block* cell = CellArg(b, a);
        return cell ? CallAnswer{ValueText(cell->IsWoungInput())} : std::nullopt;
    });
    cells.Call("IsRigthInput", 1, 1, [](SudokuManager& b, CallArgs& a) -> CallAnswer {
        Block* cell = CellArg(b, a);
        return cell ? CallAnswer{ValueText(cell->IsRigthInput())} : std::nullopt;
    });
}
