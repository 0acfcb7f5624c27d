// The 81 cells of a game as a value, and the moves a player makes on them. Every move keeps
// the cell rules here, once: a given cell never changes; entering a digit clears the cell's
// notes and the hint's mark; a note toggle empties the cell; erasing clears everything but the
// solution. Moves return a new board and leave this one alone, so a list of boards is the
// game's history (undo and redo move along it).
//
// Also the one reader and printer of the 81-character line ("53..7....", '.' or '0' for an
// empty cell) that level packs, the logic engine and the level tools share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One cell. `solution` is 1-9 in a sound record; the board takes a record's digits as they are
// and only ever indexes by a digit 1-9.
struct Cell {
    int32_t digit = 0;            // 0 empty, 1-9 the digit shown
    int32_t solution = 1;         // the solution's digit
    int32_t hinted = 0;           // the digit a hint wrote here while the cell still holds it
    bool given = false;           // a clue: no move changes it
    std::array<bool, 9> notes{};  // element d-1 for note d
    friend bool operator==(const Cell&, const Cell&) = default;
};

using Digits = std::array<uint8_t, 81>;  // board order, 0 for an empty cell

// A digit placed or a candidate removed by a logical step.
struct CellDigit {
    int cell = 0;
    int digit = 0;
};

class Board {
  public:
    Board() = default;  // 81 empty player cells with solution 1, as a board before any load

    // ---- The geometry: cell i is in row i / 9, column i % 9, box (i / 27) * 3 + (i % 9) / 3 ----
    static bool IsDigit(int32_t d) { return d >= 1 && d <= 9; }
    static bool IsCell(int i) { return i >= 0 && i < 81; }
    static const std::array<int, 8>& RowPeers(int cell);  // left to right
    static const std::array<int, 8>& ColPeers(int cell);  // top to bottom
    static const std::array<int, 8>& BoxPeers(int cell);  // board order

    // ---- The 81-character line ----
    // '1'-'9' for a digit, '.' or '0' for an empty cell; nothing for any other length or character.
    static std::optional<Digits> ReadLine(std::string_view line);
    static std::string WriteLine(const Digits& digits, char empty = '0');
    // Every row, column and box holds 1-9 once.
    static bool IsSolvedGrid(const Digits& digits);
    // The givens agree with the solution: every given digit is the solution's there.
    static bool GivensFit(const Digits& givens, const Digits& solution);

    // A level: the givens as clues, the other cells open, every cell with its solution digit.
    static Board FromLevel(const Digits& givens, const Digits& solution);

    const Cell& at(int cell) const { return cells_[static_cast<size_t>(cell)]; }
    const std::array<Cell, 81>& cells() const { return cells_; }
    Digits DigitsNow() const;  // every digit, 0 outside 1-9
    // The same board with one cell replaced, for a record being read (no rule applies).
    Board With(int cell, const Cell& c) const;

    // ---- Moves; each returns the board unchanged where it does not apply ----
    // A digit 1-9 into a player cell, unless it already holds it. With `removePeerNotes` note
    // `digit` goes from the row, the column and the box.
    Board Enter(int cell, int digit, bool removePeerNotes) const;
    Board ToggleNote(int cell, int digit) const;  // empties the cell and flips note `digit`
    Board Erase(int cell) const;                  // a player cell: no digit, no notes
    // The solution's digit into a player cell that does not hold it, marked as a hint's.
    Board Hint(int cell, bool removePeerNotes) const;
    // A logical step as one move: each placement into an empty player cell (as Enter does),
    // then each elimination from an empty cell's notes; an empty cell without notes first gets
    // its `candidates` (bit d-1 for digit d), so that the removal shows and lasts.
    Board ApplyStep(const std::vector<CellDigit>& placements,
                    const std::vector<CellDigit>& eliminations,
                    const std::array<uint16_t, 81>& candidates, bool removePeerNotes) const;
    // Every empty player cell's notes become exactly its candidates as the board stands: the
    // digits that no cell of its row, column or box holds. Digits and givens stay.
    Board AutoNotes() const;

    // ---- Rule checks ----
    bool Clashes(int cell) const;               // holds a digit that a peer holds too
    bool PeerHolds(int cell, int digit) const;  // some peer holds `digit`
    bool IsWrong(int cell) const;               // holds a digit other than the solution's
    bool IsRight(int cell) const;               // holds a digit that no peer holds
    bool IsCompleted() const;                   // every cell right: no gap, no clash
    // Player cells whose solution is `digit` and that do not hold it yet.
    int Remaining(int digit) const;
    // The first cell, in board order, whose contents differ between the two boards; -1 if none.
    static int FirstDifference(const Board& a, const Board& b);

    // ---- Text of the whole board, for keeping a history ----
    // "GIVENS SOLUTION ENTRIES NOTES HINTED": four 81-character lines (the entries hold the
    // player cells' digits) and the notes as 81 comma-separated groups of digits.
    std::string ToText() const;
    static std::optional<Board> FromText(std::string_view text);

    friend bool operator==(const Board&, const Board&) = default;

  private:
    Board& RemoveNote(int cell, int digit);
    Board& RemovePeerNotes(int cell, int digit);
    Cell& cell(int i) { return cells_[static_cast<size_t>(i)]; }
    std::array<Cell, 81> cells_{};
};

}  // namespace game
