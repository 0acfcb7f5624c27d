#include "logic/CandidateGrid.h"

#include "game/Board.h"

namespace logic {

const std::array<std::array<int, 9>, 27>& Geometry::Cells() {
    static const auto table = [] {
        std::array<std::array<int, 9>, 27> t{};
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                t[i][j] = i * 9 + j;
                t[9 + i][j] = j * 9 + i;
                t[18 + i][j] = (i / 3) * 27 + (i % 3) * 3 + (j / 3) * 9 + j % 3;
            }
        return t;
    }();
    return table;
}

const std::array<std::array<int, 3>, 81>& Geometry::HousesOf() {
    static const auto table = [] {
        std::array<std::array<int, 3>, 81> t{};
        for (int c = 0; c < 81; ++c) t[c] = {Row(c), 9 + Col(c), 18 + Box(c)};
        return t;
    }();
    return table;
}

const std::array<std::array<int, 20>, 81>& Geometry::Peers() {
    static const auto table = [] {
        std::array<std::array<int, 20>, 81> t{};
        for (int c = 0; c < 81; ++c) {
            int n = 0;
            for (int o = 0; o < 81; ++o)
                if (Sees(c, o)) t[c][n++] = o;
        }
        return t;
    }();
    return table;
}

std::optional<CandidateGrid> CandidateGrid::FromDigits(const std::array<uint8_t, 81>& digits) {
    CandidateGrid g;
    g.cand_.fill(0x1FF);
    for (int c = 0; c < 81; ++c) {
        const int d = digits[static_cast<size_t>(c)];
        if (d == 0) continue;
        if (d > 9 || !g.Has(c, d)) return std::nullopt;
        g.Place(c, d);
    }
    return g;
}

std::optional<CandidateGrid> CandidateGrid::FromLine(std::string_view line) {
    const auto digits = game::Board::ReadLine(line);
    if (!digits) return std::nullopt;
    return FromDigits(*digits);
}

bool CandidateGrid::Broken() const {
    for (int c = 0; c < 81; ++c)
        if (!value_[static_cast<size_t>(c)] && !cand_[static_cast<size_t>(c)]) return true;
    for (int h = 0; h < 27; ++h) {
        uint16_t seen = 0;
        for (int c : Geometry::Cells()[static_cast<size_t>(h)]) {
            const int v = value_[static_cast<size_t>(c)];
            seen |= v ? Bit(v) : cand_[static_cast<size_t>(c)];
        }
        if (seen != 0x1FF) return true;
    }
    return false;
}

void CandidateGrid::Place(int cell, int digit) {
    const size_t ci = static_cast<size_t>(cell);
    if (value_[ci]) return;
    value_[ci] = static_cast<uint8_t>(digit);
    cand_[ci] = 0;
    --open_;
    for (int p : Geometry::Peers()[ci]) cand_[static_cast<size_t>(p)] &= ~Bit(digit);
}

void CandidateGrid::Eliminate(int cell, int digit) {
    cand_[static_cast<size_t>(cell)] &= ~Bit(digit);
}

uint16_t CandidateGrid::Positions(int house, int digit) const {
    uint16_t m = 0;
    const auto& cells = Geometry::Cells()[static_cast<size_t>(house)];
    for (int i = 0; i < 9; ++i)
        if (cand_[static_cast<size_t>(cells[static_cast<size_t>(i)])] & Bit(digit))
            m = static_cast<uint16_t>(m | (1u << i));
    return m;
}

std::string CandidateGrid::ToLine() const {
    return game::Board::WriteLine(value_, '.');
}

}  // namespace logic
