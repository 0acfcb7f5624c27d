#include "board/BoardNotation.h"

#include <string>

#include "game/Board.h"

// The board's own text form, with no hint marks.
std::optional<std::vector<DataBlock>> BoardNotation::Parse(std::string_view givens,
                                                           std::string_view entries,
                                                           std::string_view solution,
                                                           std::string_view notes) {
    const auto blankFree = [](std::string_view s) { return s.find(' ') == std::string_view::npos; };
    if (!blankFree(givens) || !blankFree(entries) || !blankFree(solution) || !blankFree(notes))
        return std::nullopt;
    const auto board = game::Board::FromText(std::string(givens) + ' ' + std::string(solution) +
                                             ' ' + std::string(entries) + ' ' + std::string(notes) +
                                             ' ' + std::string(81, '0'));
    if (!board) return std::nullopt;
    std::vector<DataBlock> cells;
    for (const game::Cell& c : board->cells()) cells.push_back(RecordOf(c));
    return cells;
}
