#include "game/Board.h"

#include <algorithm>

namespace game {

namespace {

struct PeerTables {
    std::array<std::array<int, 8>, 81> row{}, col{}, box{};
    PeerTables() {
        for (int i = 0; i < 81; ++i) {
            const int r = i / 9, k = i % 9, t = (i / 27) * 27 + (k / 3) * 3;
            size_t n = 0;
            for (int j = 9 * r; j <= 9 * r + 8; ++j)
                if (j != i) row[i][n++] = j;
            n = 0;
            for (int j = k; j <= k + 72; j += 9)
                if (j != i) col[i][n++] = j;
            n = 0;
            for (int j : {t, t + 1, t + 2, t + 9, t + 10, t + 11, t + 18, t + 19, t + 20})
                if (j != i) box[i][n++] = j;
        }
    }
};

const PeerTables& Tables() {
    static const PeerTables tables;
    return tables;
}

// 0 for '.' or '0', the digit for '1'-'9', -1 for anything else.
int CharDigit(char c) {
    if (c == '.' || c == '0') return 0;
    return c >= '1' && c <= '9' ? c - '0' : -1;
}

char DigitChar(int32_t d) {
    return Board::IsDigit(d) ? static_cast<char>('0' + d) : '0';
}

// The next blank-separated word of `text` from `at`, which moves past it.
std::string_view Word(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    return text.substr(start, at - start);
}

}  // namespace

const std::array<int, 8>& Board::RowPeers(int cell) {
    return Tables().row[static_cast<size_t>(cell)];
}
const std::array<int, 8>& Board::ColPeers(int cell) {
    return Tables().col[static_cast<size_t>(cell)];
}
const std::array<int, 8>& Board::BoxPeers(int cell) {
    return Tables().box[static_cast<size_t>(cell)];
}

// ---- The 81-character line ----

std::optional<Digits> Board::ReadLine(std::string_view line) {
    if (line.size() != 81) return std::nullopt;
    Digits out{};
    for (size_t i = 0; i < 81; ++i) {
        const int d = CharDigit(line[i]);
        if (d < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(d);
    }
    return out;
}

std::string Board::WriteLine(const Digits& digits, char empty) {
    std::string s(81, empty);
    for (size_t i = 0; i < 81; ++i)
        if (IsDigit(digits[i])) s[i] = static_cast<char>('0' + digits[i]);
    return s;
}

bool Board::IsSolvedGrid(const Digits& g) {
    for (int i = 0; i < 81; ++i) {
        if (!IsDigit(g[static_cast<size_t>(i)])) return false;
        for (const auto* peers : {&RowPeers(i), &ColPeers(i), &BoxPeers(i)})
            for (int p : *peers)
                if (g[static_cast<size_t>(p)] == g[static_cast<size_t>(i)]) return false;
    }
    return true;
}

bool Board::GivensFit(const Digits& givens, const Digits& solution) {
    for (size_t i = 0; i < 81; ++i)
        if (givens[i] != 0 && givens[i] != solution[i]) return false;
    return true;
}

Board Board::FromLevel(const Digits& givens, const Digits& solution) {
    Board b;
    for (size_t i = 0; i < 81; ++i) {
        Cell& c = b.cells_[i];
        c.given = givens[i] != 0;
        c.digit = givens[i];
        c.solution = solution[i];
    }
    return b;
}

Digits Board::DigitsNow() const {
    Digits out{};
    for (size_t i = 0; i < 81; ++i)
        if (IsDigit(cells_[i].digit)) out[i] = static_cast<uint8_t>(cells_[i].digit);
    return out;
}

Board Board::With(int i, const Cell& c) const {
    Board b = *this;
    if (IsCell(i)) b.cell(i) = c;
    return b;
}

// ---- Moves ----

Board& Board::RemoveNote(int i, int digit) {
    cell(i).notes[static_cast<size_t>(digit - 1)] = false;
    return *this;
}

Board& Board::RemovePeerNotes(int i, int digit) {
    for (const auto* peers : {&RowPeers(i), &ColPeers(i), &BoxPeers(i)})
        for (int p : *peers) RemoveNote(p, digit);
    return *this;
}

Board Board::Enter(int i, int digit, bool removePeerNotes) const {
    if (!IsCell(i) || !IsDigit(digit) || at(i).given || at(i).digit == digit) return *this;
    Board b = *this;
    Cell& c = b.cell(i);
    c.digit = digit;
    c.hinted = 0;
    c.notes = {};
    if (removePeerNotes) b.RemovePeerNotes(i, digit);
    return b;
}

Board Board::ToggleNote(int i, int digit) const {
    if (!IsCell(i) || !IsDigit(digit) || at(i).given) return *this;
    Board b = *this;
    Cell& c = b.cell(i);
    c.digit = 0;
    c.hinted = 0;  // the hint's digit is gone from the cell, and its mark with it
    c.notes[static_cast<size_t>(digit - 1)] = !c.notes[static_cast<size_t>(digit - 1)];
    return b;
}

Board Board::Erase(int i) const {
    if (!IsCell(i) || at(i).given) return *this;
    Board b = *this;
    Cell& c = b.cell(i);
    c.digit = 0;
    c.hinted = 0;
    c.notes = {};
    return b;
}

Board Board::Hint(int i, bool removePeerNotes) const {
    if (!IsCell(i) || at(i).given || !IsDigit(at(i).solution) || at(i).digit == at(i).solution)
        return *this;
    Board b = Enter(i, at(i).solution, removePeerNotes);
    b.cell(i).hinted = at(i).solution;
    return b;
}

Board Board::ApplyStep(const std::vector<CellDigit>& placements,
                       const std::vector<CellDigit>& eliminations,
                       const std::array<uint16_t, 81>& candidates, bool removePeerNotes) const {
    Board b = *this;
    for (const CellDigit& p : placements)
        if (IsCell(p.cell) && b.at(p.cell).digit == 0)
            b = b.Enter(p.cell, p.digit, removePeerNotes);
    for (const CellDigit& e : eliminations) {
        if (!IsCell(e.cell) || !IsDigit(e.digit) || b.at(e.cell).digit != 0) continue;
        Cell& c = b.cell(e.cell);
        if (std::none_of(c.notes.begin(), c.notes.end(), [](bool n) { return n; }))
            for (int d = 1; d <= 9; ++d)
                c.notes[static_cast<size_t>(d - 1)] =
                    (candidates[static_cast<size_t>(e.cell)] >> (d - 1)) & 1u;
        b.RemoveNote(e.cell, e.digit);
    }
    return b;
}

Board Board::AutoNotes() const {
    Board b = *this;
    for (int i = 0; i < 81; ++i) {
        if (at(i).given || at(i).digit != 0) continue;
        Cell& c = b.cell(i);
        c.hinted = 0;
        for (int d = 1; d <= 9; ++d) c.notes[static_cast<size_t>(d - 1)] = !PeerHolds(i, d);
    }
    return b;
}

// ---- Rule checks ----

bool Board::PeerHolds(int i, int digit) const {
    if (!IsCell(i)) return false;
    for (const auto* peers : {&BoxPeers(i), &RowPeers(i), &ColPeers(i)})
        for (int p : *peers)
            if (at(p).digit == digit) return true;
    return false;
}

bool Board::Clashes(int i) const {
    return IsCell(i) && at(i).digit != 0 && PeerHolds(i, at(i).digit);
}

bool Board::IsWrong(int i) const {
    return IsCell(i) && at(i).digit != 0 && at(i).digit != at(i).solution;
}

bool Board::IsRight(int i) const {
    return IsCell(i) && at(i).digit != 0 && !Clashes(i);
}

bool Board::IsCompleted() const {
    for (int i = 0; i < 81; ++i)
        if (!IsRight(i)) return false;
    return true;
}

int Board::Remaining(int digit) const {
    int n = 0;
    for (const Cell& c : cells_)
        n += !c.given && c.solution == digit && c.digit != digit && IsDigit(c.solution);
    return n;
}

int Board::FirstDifference(const Board& a, const Board& b) {
    for (int i = 0; i < 81; ++i)
        if (!(a.at(i) == b.at(i))) return i;
    return -1;
}

// ---- Text ----

std::string Board::ToText() const {
    std::string givens, solution, entries, notes, hinted;
    for (const Cell& c : cells_) {
        givens += c.given ? DigitChar(c.digit) : '0';
        solution += DigitChar(c.solution);
        entries += c.given ? '0' : DigitChar(c.digit);
        hinted += DigitChar(c.hinted);
        if (&c != &cells_[0]) notes += ',';
        for (int d = 1; d <= 9; ++d)
            if (c.notes[static_cast<size_t>(d - 1)]) notes += DigitChar(d);
    }
    return givens + ' ' + solution + ' ' + entries + ' ' + notes + ' ' + hinted;
}

std::optional<Board> Board::FromText(std::string_view text) {
    size_t at = 0;
    const auto givens = ReadLine(Word(text, at));
    const auto solution = ReadLine(Word(text, at));
    const auto entries = ReadLine(Word(text, at));
    const std::string_view notes = Word(text, at);
    const auto hinted = ReadLine(Word(text, at));
    if (!givens || !solution || !entries || !hinted || !Word(text, at).empty()) return std::nullopt;
    Board b = FromLevel(*givens, *solution);
    size_t n = 0;  // in notes
    for (int i = 0; i < 81; ++i) {
        Cell& c = b.cell(i);
        const uint8_t entry = (*entries)[static_cast<size_t>(i)];
        if (!IsDigit(c.solution) || (c.given && entry != 0)) return std::nullopt;
        if (!c.given) c.digit = entry;
        c.hinted = (*hinted)[static_cast<size_t>(i)];
        for (; n < notes.size() && notes[n] != ','; ++n) {
            const int d = CharDigit(notes[n]);
            if (d < 1) return std::nullopt;
            c.notes[static_cast<size_t>(d - 1)] = true;
        }
        if (i == 80) return n == notes.size() ? std::optional(b) : std::nullopt;  // too many
        if (n >= notes.size()) return std::nullopt;                               // too few
        ++n;                                                                      // the comma
    }
    return b;
}

}  // namespace game
