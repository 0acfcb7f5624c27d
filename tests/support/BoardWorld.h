// A small game world for the board and session tests: the test world's services, the nine box
// containers, a cell template, the number pad, the control panel and the result panels, and
// the board controller wired to them. Boards are written as 81-character strings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/SudokuManager.h"
#include "session/DataGame.h"
#include "support/TestWorld.h"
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

// A board controller on a new element "board" under `root`, with its cell template and nine box
// containers, and the number pad under a new element "pad": nine buttons, each with its caption
// and count. The board itself is not built yet (SetupSudokuObjects).
SudokuManager* AddBoard(Element& root);

class BoardWorld : public TestWorld {
  public:
    // Builds the scene; with `buildBoard` the board is built at once (no frame runs).
    explicit BoardWorld(bool buildBoard = true);

    SudokuManager* sm = nullptr;
    Theme theme = TestTheme();

    // Writes the level into the cells and redraws (a load without the session's side effects).
    void Put(const DataGame& game);
    // Changes one cell of the board in place, as a record being read would (no move), and
    // redraws: how a test prepares notes and digits beside a level.
    void Edit(int index, const std::function<void(game::Cell&)>& change);
    void Note(int index, int digit) {
        Edit(index, [digit](game::Cell& c) { c.notes[static_cast<size_t>(digit - 1)] = true; });
    }
    void Write(int index, int digit) {
        Edit(index, [digit](game::Cell& c) { c.digit = digit; });
    }
    void Select(int index) { sm->OnBlockClick(sm->blocks[index]); }
    Block& Cell(int index) { return *sm->blocks[index]; }
    std::string Digits() const;  // the 81 digits now on the board
    // Names of the product-analytics events since the last call.
    std::vector<std::string> Events();
};

}  // namespace board_test
