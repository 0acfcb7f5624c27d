#include "Grid.h"

#include "game/Board.h"
#include "logic/CandidateGrid.h"

std::optional<Grid> Grid::FromLine(std::string_view line) {
    const auto digits = game::Board::ReadLine(line);
    if (!digits) return std::nullopt;
    return Grid{*digits};
}

std::string Grid::ToLine(char empty) const {
    return game::Board::WriteLine(cells, empty);
}

int Grid::Givens() const {
    int n = 0;
    for (uint8_t v : cells) n += v != 0;
    return n;
}

bool Grid::IsComplete() const {
    for (uint8_t v : cells)
        if (v < 1 || v > 9) return false;
    return true;
}

bool Grid::HasClash() const {
    for (const auto& house : logic::Geometry::Cells()) {
        unsigned seen = 0;
        for (int c : house) {
            const uint8_t v = cells[static_cast<size_t>(c)];
            if (v == 0) continue;
            if (v > 9 || (seen >> v & 1u)) return true;
            seen |= 1u << v;
        }
    }
    return false;
}

bool Grid::IsValidSolution() const {
    return game::Board::IsSolvedGrid(cells);
}

bool Grid::Extends(const Grid& puzzle) const {
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] != 0 && puzzle[i] != cells[static_cast<size_t>(i)]) return false;
    return true;
}
