#include "board/Explanation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "logic/LogicSolver.h"

namespace {

bool IsDigit(int d) {
    return d >= 1 && d <= 9;
}

bool AnyNote(const DataBlock& b) {
    for (bool n : b.hintNum)
        if (n) return true;
    return false;
}

// A placed digit among the cell's peers, row first, then column, then box; -1 when none.
int PlacedPeer(const logic::CandidateGrid& g, int cell, int digit) {
    for (int h : logic::Geometry::HousesOf()[static_cast<size_t>(cell)])
        for (int c : logic::Geometry::Cells()[static_cast<size_t>(h)])
            if (c != cell && g.Value(c) == digit) return c;
    return -1;
}

// The placed digits of a single: a full house's other digits; for a naked single a placed
// peer of each digit the cell cannot take; for a hidden single, the fewest placed copies of
// the digit that see every other empty cell of the house (one at a time, the copy that sees
// the most of those still open). A cell ruled out by the player's notes alone has none.
std::vector<logic::Candidate> SingleReasons(const logic::CandidateGrid& g, const logic::Step& s) {
    std::vector<logic::Candidate> out;
    if (s.placements.empty()) return out;
    const logic::Candidate placed = s.placements[0];
    const auto& houseCells = logic::Geometry::Cells();
    if (s.technique == logic::Technique::FullHouse) {
        for (int c : houseCells[static_cast<size_t>(s.houses[0])])
            if (g.Value(c)) out.push_back({c, g.Value(c)});
        return out;
    }
    if (s.technique == logic::Technique::NakedSingle) {
        for (int d = 1; d <= 9; ++d)
            if (d != placed.digit)
                if (int peer = PlacedPeer(g, placed.cell, d); peer >= 0) out.push_back({peer, d});
        return out;
    }
    std::vector<int> open;  // the house's other empty cells, each to be seen by a copy
    for (int c : houseCells[static_cast<size_t>(s.houses[0])])
        if (!g.Value(c) && c != placed.cell) open.push_back(c);
    std::vector<int> copies;
    for (int c = 0; c < 81; ++c)
        if (g.Value(c) == placed.digit) copies.push_back(c);
    while (!open.empty()) {
        int best = -1;
        size_t seen = 0;
        for (int copy : copies) {
            const auto n =
                static_cast<size_t>(std::count_if(open.begin(), open.end(), [copy](int c) {
                    return logic::Geometry::Sees(copy, c);
                }));
            if (n > seen) best = copy, seen = n;
        }
        if (best < 0) break;
        out.push_back({best, placed.digit});
        std::erase_if(open, [best](int c) { return logic::Geometry::Sees(best, c); });
    }
    return out;
}

}  // namespace

std::vector<logic::Candidate> Explanation::Reasons() const {
    if (kind != Kind::Step) return {};
    switch (step.technique) {
        case logic::Technique::FullHouse:
        case logic::Technique::HiddenSingle:
        case logic::Technique::NakedSingle:
            return SingleReasons(grid, step);
        case logic::Technique::SimpleColouring: {
            std::vector<logic::Candidate> out;
            for (int colour : {0, 1})
                for (size_t i = 0; i < step.candidates.size(); ++i)
                    if (i < step.colours.size() && step.colours[i] == colour)
                        out.push_back(step.candidates[i]);
            return out;
        }
        default:
            return step.candidates;
    }
}

Explanation Explanation::Find(const std::vector<DataBlock>& cells) {
    Explanation e;
    if (cells.size() != 81) return e;
    for (int i = 0; i < 81; ++i) {
        const DataBlock& b = cells[static_cast<size_t>(i)];
        if (b.canEdit && b.num != 0 && b.num != b.andNum) {
            e.kind = Kind::WrongDigit;
            e.cell = i;
            e.digit = b.num;
            return e;
        }
    }
    for (int i = 0; i < 81; ++i) {
        const DataBlock& b = cells[static_cast<size_t>(i)];
        if (b.num == 0 && IsDigit(b.andNum) && AnyNote(b) &&
            !b.hintNum[static_cast<size_t>(b.andNum - 1)]) {
            e.kind = Kind::WrongNote;
            e.cell = i;
            e.digit = b.andNum;
            return e;
        }
    }
    std::array<uint8_t, 81> digits{};
    for (int i = 0; i < 81; ++i) {
        const int n = cells[static_cast<size_t>(i)].num;
        digits[static_cast<size_t>(i)] = static_cast<uint8_t>(IsDigit(n) ? n : 0);
    }
    auto grid = logic::CandidateGrid::FromDigits(digits);
    if (!grid) return e;  // givens that clash: a broken level
    if (grid->Solved()) {
        e.kind = Kind::Solved;
        return e;
    }
    for (int i = 0; i < 81; ++i) {
        const DataBlock& b = cells[static_cast<size_t>(i)];
        if (grid->Value(i) || !AnyNote(b)) continue;
        uint16_t mask = 0;
        for (int d = 1; d <= 9; ++d)
            if (b.hintNum[static_cast<size_t>(d - 1)]) mask |= logic::Bit(d);
        grid->Restrict(i, mask);
    }
    e.grid = *grid;
    if (auto step = logic::NextStep(e.grid)) {
        e.kind = Kind::Step;
        e.step = std::move(*step);
    }
    return e;
}

std::string Explanation::Key() const {
    switch (kind) {
        case Kind::Solved:
            return "solved";
        case Kind::WrongDigit:
            return "wrong_digit";
        case Kind::WrongNote:
            return "wrong_note";
        case Kind::Step:
            return std::string(step.Key());
        case Kind::NoStep:
            break;
    }
    return "none";
}
