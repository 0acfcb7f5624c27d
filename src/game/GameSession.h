// The game in play: the boards so far and where the player stands among them, with the mode
// and level they belong to. A move appends a board (dropping the boards undone before it), undo
// and redo move along the list, and the list is written out whole, so that undo and redo
// survive a restart. The first board is the game as it was loaded; undo never goes past it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Board.h"

namespace game {

class GameSession {
  public:
    const Board& board() const { return history_[at_].board; }
    int32_t mode() const { return mode_; }
    int32_t level() const { return level_; }

    // A game loaded from a level or a saved record: its history is this one board.
    void Start(const Board& board, int32_t mode, int32_t level);
    // The board as a record being read leaves it: in place of the current one, without a move.
    void Replace(const Board& board);
    // A move made on `cell` that led to `next`; recorded even when nothing changed (erasing an
    // empty cell is still a move the player can undo).
    void Move(const Board& next, int cell);
    // Steps back or forward; the cell of the move undone or made again, nothing at either end.
    std::optional<int> Undo();
    std::optional<int> Redo();
    size_t UndoCount() const { return at_; }
    size_t RedoCount() const { return history_.size() - 1 - at_; }

    // The history as text: a first line "undo 1 MODE LEVEL AT GIVENS SOLUTION", then one line
    // per board, "CELL ENTRIES NOTES HINTED" (Board::ToText's words; CELL is the cell of the
    // move that led to it, -1 for the first).
    std::string HistoryText() const;
    // Takes back a history written by HistoryText for the game whose board is `saved` (the
    // saved game, which stays the truth): it must name the same mode and level, hold the same
    // givens and solution, and stand on the saved board. Returns why not, or "" when taken;
    // the session is unchanged unless taken.
    std::string RestoreHistory(std::string_view text, const Board& saved, int32_t mode,
                               int32_t level);

  private:
    struct Entry {
        Board board;
        int cell = -1;     // the cell of the move that led here
        std::string line;  // its line of HistoryText, made once with the entry
    };
    static Entry MakeEntry(const Board& board, int cell);
    std::vector<Entry> history_{MakeEntry(Board{}, -1)};
    size_t at_ = 0;
    int32_t mode_ = 0;
    int32_t level_ = -1;
};

}  // namespace game
