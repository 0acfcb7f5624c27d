#include "Grader.h"

#include <algorithm>

#include "Houses.h"

// Digits are 0-8 inside this file (candidate bit d), 1-9 at the class boundary.
namespace {

using State = Grader::State;

constexpr int Pop(unsigned x) {
    return __builtin_popcount(x);
}
constexpr int Low(unsigned x) {
    return __builtin_ctz(x);
}

const Bits81& HouseBits(int h) {
    return Houses::kHouseBits[static_cast<size_t>(h)];
}
const Bits81& PeerBits(int c) {
    return Houses::kPeerBits[static_cast<size_t>(c)];
}

// ---- the two moves every technique is made of -------------------------------------------

void Eliminate(State& s, int c, int d) {
    uint16_t& cand = s.cand[static_cast<size_t>(c)];
    if (!((cand >> d) & 1)) return;
    cand = static_cast<uint16_t>(cand & ~(1u << d));
    s.pos[static_cast<size_t>(d)].Clear(c);
    if (!cand) s.broken = true;
}

void EliminateAll(State& s, Bits81 cells, int d) {
    while (cells.Any()) Eliminate(s, cells.PopFirst(), d);
}

void Place(State& s, int c, int d) {
    const size_t ci = static_cast<size_t>(c);
    if (s.value[ci] || !((s.cand[ci] >> d) & 1)) {
        s.broken = true;
        return;
    }
    s.value[ci] = static_cast<uint8_t>(d + 1);
    for (unsigned m = s.cand[ci]; m; m &= m - 1) s.pos[static_cast<size_t>(Low(m))].Clear(c);
    s.cand[ci] = 0;
    --s.open;
    for (int h : Houses::kOf[ci]) {
        uint16_t& placed = s.placed[static_cast<size_t>(h)];
        if ((placed >> d) & 1) s.broken = true;
        placed = static_cast<uint16_t>(placed | (1u << d));
    }
    Bits81& pos = s.pos[static_cast<size_t>(d)];
    Bits81 hit = pos & PeerBits(c);
    pos &= ~PeerBits(c);
    while (hit.Any()) {
        uint16_t& cand = s.cand[static_cast<size_t>(hit.PopFirst())];
        cand = static_cast<uint16_t>(cand & ~(1u << d));
        if (!cand) s.broken = true;
    }
}

// Candidates of a cell with a placed digit counted as its only candidate.
unsigned Settled(const State& s, int c) {
    const size_t ci = static_cast<size_t>(c);
    return s.value[ci] ? 1u << (s.value[ci] - 1) : s.cand[ci];
}

// ---- singles ------------------------------------------------------------------------------

bool HiddenSingles(State& s, int firstHouse, int lastHouse) {
    bool progress = false;
    for (int h = firstHouse; h <= lastHouse && !s.broken; ++h) {
        for (int d = 0; d < 9; ++d) {
            if ((s.placed[static_cast<size_t>(h)] >> d) & 1) continue;
            const Bits81 m = s.pos[static_cast<size_t>(d)] & HouseBits(h);
            const int n = m.Count();
            if (n == 0) {
                s.broken = true;
                return true;
            }
            if (n == 1) {
                Place(s, m.First(), d);
                progress = true;
            }
        }
    }
    return progress;
}

bool NakedSingles(State& s) {
    bool progress = false;
    for (int c = 0; c < 81 && !s.broken; ++c) {
        const unsigned m = s.cand[static_cast<size_t>(c)];
        if (m && !(m & (m - 1))) {
            Place(s, c, Low(m));
            progress = true;
        }
    }
    return progress;
}

// Singles until none is left; what a forcing chain follows.
void PropagateSingles(State& s) {
    while (!s.broken && s.open > 0) {
        if (HiddenSingles(s, 0, 26)) continue;
        if (!NakedSingles(s)) break;
    }
}

// ---- locked candidates --------------------------------------------------------------------

// Pointing: within box h a digit confined to one row or column leaves the rest of that line.
bool Pointing(State& s) {
    bool progress = false;
    for (int box = 18; box < 27; ++box) {
        for (int d = 0; d < 9; ++d) {
            const Bits81& pos = s.pos[static_cast<size_t>(d)];
            const Bits81 m = pos & HouseBits(box);
            if (m.None()) continue;
            const int first = m.First();
            for (int line : {Houses::Row(first), 9 + Houses::Col(first)}) {
                if ((m & ~HouseBits(line)).Any()) continue;
                const Bits81 hit = pos & HouseBits(line) & ~HouseBits(box);
                if (hit.Any()) {
                    EliminateAll(s, hit, d);
                    progress = true;
                }
            }
        }
    }
    return progress;
}

// Claiming: within a row or column a digit confined to one box leaves the rest of that box.
bool Claiming(State& s) {
    bool progress = false;
    for (int line = 0; line < 18; ++line) {
        for (int d = 0; d < 9; ++d) {
            const Bits81& pos = s.pos[static_cast<size_t>(d)];
            const Bits81 m = pos & HouseBits(line);
            if (m.None()) continue;
            const int box = 18 + Houses::Box(m.First());
            if ((m & ~HouseBits(box)).Any()) continue;
            const Bits81 hit = pos & HouseBits(box) & ~HouseBits(line);
            if (hit.Any()) {
                EliminateAll(s, hit, d);
                progress = true;
            }
        }
    }
    return progress;
}

// ---- subsets ------------------------------------------------------------------------------

// Calls found(chosen, union) for every choice of n of the masks whose union has n bits;
// masks with fewer than two or more than n bits never take part.
template <class Found>
void ForEachSubset(const unsigned* masks, int count, int n, Found&& found) {
    int pick[4];
    unsigned unions[5] = {0};
    int depth = 0;
    pick[0] = -1;
    while (depth >= 0) {
        int& k = pick[depth];
        ++k;
        if (k >= count) {
            --depth;
            continue;
        }
        const unsigned m = masks[k];
        if (Pop(m) < 2 || Pop(m) > n) continue;
        const unsigned u = unions[depth] | m;
        if (Pop(u) > n) continue;
        if (depth + 1 == n) {
            unsigned chosen = 0;
            for (int i = 0; i < n; ++i) chosen |= 1u << pick[i];
            found(chosen, u);
            continue;
        }
        unions[depth + 1] = u;
        ++depth;
        pick[depth] = k;
    }
}

// n cells of a house holding only n digits between them: those digits leave the house's
// other cells.
bool NakedSubsets(State& s, int n) {
    bool progress = false;
    for (int h = 0; h < 27; ++h) {
        const auto& cells = Houses::kCells[static_cast<size_t>(h)];
        unsigned masks[9];
        for (int j = 0; j < 9; ++j) masks[j] = s.cand[static_cast<size_t>(cells[j])];
        ForEachSubset(masks, 9, n, [&](unsigned chosen, unsigned digits) {
            for (int j = 0; j < 9; ++j) {
                if ((chosen >> j) & 1) continue;
                for (unsigned m = s.cand[static_cast<size_t>(cells[j])] & digits; m; m &= m - 1) {
                    Eliminate(s, cells[j], Low(m));
                    progress = true;
                }
            }
        });
    }
    return progress;
}

// n digits confined to n cells of a house: those cells hold no other digit.
bool HiddenSubsets(State& s, int n) {
    bool progress = false;
    for (int h = 0; h < 27; ++h) {
        const auto& cells = Houses::kCells[static_cast<size_t>(h)];
        unsigned where[9] = {0};  // per digit, the house's cells (bit j) it may take
        for (int j = 0; j < 9; ++j)
            for (unsigned m = s.cand[static_cast<size_t>(cells[j])]; m; m &= m - 1)
                where[Low(m)] |= 1u << j;
        ForEachSubset(where, 9, n, [&](unsigned digits, unsigned spots) {
            for (unsigned j = spots; j; j &= j - 1) {
                const int c = cells[Low(j)];
                for (unsigned m = s.cand[static_cast<size_t>(c)] & ~digits; m; m &= m - 1) {
                    Eliminate(s, c, Low(m));
                    progress = true;
                }
            }
        });
    }
    return progress;
}

// ---- fish ---------------------------------------------------------------------------------

// n rows in which a digit fits only into the same n columns: it leaves those columns
// elsewhere; and the same with rows and columns swapped.
bool Fish(State& s, int n) {
    bool progress = false;
    for (int d = 0; d < 9; ++d) {
        unsigned byRow[9] = {0}, byCol[9] = {0};
        Bits81 pos = s.pos[static_cast<size_t>(d)];
        while (pos.Any()) {
            const int c = pos.PopFirst();
            byRow[Houses::Row(c)] |= 1u << Houses::Col(c);
            byCol[Houses::Col(c)] |= 1u << Houses::Row(c);
        }
        for (int rows = 0; rows < 2; ++rows) {
            const unsigned* base = rows ? byRow : byCol;
            ForEachSubset(base, 9, n, [&](unsigned lines, unsigned cover) {
                for (unsigned k = cover; k; k &= k - 1) {
                    const int coverHouse = rows ? 9 + Low(k) : Low(k);
                    Bits81 hit = s.pos[static_cast<size_t>(d)] & HouseBits(coverHouse);
                    for (unsigned l = lines; l; l &= l - 1)
                        hit &= ~HouseBits(rows ? Low(l) : 9 + Low(l));
                    if (hit.Any()) {
                        EliminateAll(s, hit, d);
                        progress = true;
                    }
                }
            });
        }
    }
    return progress;
}

// ---- wings --------------------------------------------------------------------------------

// Pivot {x,y} seeing pincers {x,z} and {y,z}: whichever the pivot holds, one pincer is z, so
// z leaves every cell that sees both pincers.
bool XYWing(State& s) {
    bool progress = false;
    for (int p = 0; p < 81; ++p) {
        const unsigned pc = s.cand[static_cast<size_t>(p)];
        if (Pop(pc) != 2) continue;
        for (int a : Houses::kPeers[static_cast<size_t>(p)]) {
            const unsigned ac = s.cand[static_cast<size_t>(a)];
            if (Pop(ac) != 2 || Pop(ac & pc) != 1) continue;
            const unsigned z = ac & ~pc;
            const unsigned want = (pc & ~ac) | z;
            for (int b : Houses::kPeers[static_cast<size_t>(p)]) {
                if (b <= a || s.cand[static_cast<size_t>(b)] != want) continue;
                const int zd = Low(z);
                const Bits81 hit = s.pos[static_cast<size_t>(zd)] & PeerBits(a) & PeerBits(b);
                if (hit.Any()) {
                    EliminateAll(s, hit, zd);
                    progress = true;
                }
            }
        }
    }
    return progress;
}

// Pivot {x,y,z} seeing pincers {x,z} and {y,z}: one of the three is z, so z leaves every cell
// that sees all three.
bool XYZWing(State& s) {
    bool progress = false;
    for (int p = 0; p < 81; ++p) {
        const unsigned pc = s.cand[static_cast<size_t>(p)];
        if (Pop(pc) != 3) continue;
        for (int a : Houses::kPeers[static_cast<size_t>(p)]) {
            const unsigned ac = s.cand[static_cast<size_t>(a)];
            if (Pop(ac) != 2 || (ac & ~pc)) continue;
            for (int b : Houses::kPeers[static_cast<size_t>(p)]) {
                const unsigned bc = s.cand[static_cast<size_t>(b)];
                if (b <= a || Pop(bc) != 2 || (bc & ~pc) || bc == ac) continue;
                const int zd = Low(ac & bc);
                const Bits81 hit =
                    s.pos[static_cast<size_t>(zd)] & PeerBits(p) & PeerBits(a) & PeerBits(b);
                if (hit.Any()) {
                    EliminateAll(s, hit, zd);
                    progress = true;
                }
            }
        }
    }
    return progress;
}

// ---- single-digit chains ------------------------------------------------------------------

// Per cell, the cells it forms a conjugate pair with (the only two places of digit d in some
// house): one of the two holds d.
std::array<Bits81, 81> StrongLinks(const State& s, int d) {
    std::array<Bits81, 81> strong{};
    const Bits81& pos = s.pos[static_cast<size_t>(d)];
    for (int h = 0; h < 27; ++h) {
        Bits81 m = pos & HouseBits(h);
        if (m.Count() != 2) continue;
        const int a = m.PopFirst(), b = m.First();
        strong[static_cast<size_t>(a)].Set(b);
        strong[static_cast<size_t>(b)].Set(a);
    }
    return strong;
}

// Colours each cluster of conjugate pairs in two colours, one of which is all true. A colour
// with two cells in one house is false; a cell seeing both colours cannot hold the digit.
bool SimpleColouring(State& s) {
    for (int d = 0; d < 9; ++d) {
        const auto strong = StrongLinks(s, d);
        const Bits81 pos = s.pos[static_cast<size_t>(d)];
        Bits81 done;
        for (Bits81 starts = pos; starts.Any();) {
            const int start = starts.PopFirst();
            if (done.Has(start) || strong[static_cast<size_t>(start)].None()) continue;
            Bits81 colour[2];
            colour[0].Set(start);
            Bits81 frontier = colour[0];
            for (int side = 0; frontier.Any(); side ^= 1) {
                Bits81 next;
                while (frontier.Any()) next |= strong[static_cast<size_t>(frontier.PopFirst())];
                next &= ~(colour[0] | colour[1]);
                colour[side ^ 1] |= next;
                frontier = next;
            }
            done |= colour[0] | colour[1];
            for (int side = 0; side < 2; ++side) {
                for (Bits81 m = colour[side]; m.Any();) {
                    if ((PeerBits(m.PopFirst()) & colour[side]).Any()) {
                        EliminateAll(s, colour[side], d);
                        return true;
                    }
                }
            }
            Bits81 hit;
            for (Bits81 m = pos & ~(colour[0] | colour[1]); m.Any();) {
                const int c = m.PopFirst();
                if ((PeerBits(c) & colour[0]).Any() && (PeerBits(c) & colour[1]).Any()) hit.Set(c);
            }
            if (hit.Any()) {
                EliminateAll(s, hit, d);
                return true;
            }
        }
    }
    return false;
}

// Follows one digit from "start is not d": a conjugate partner of a false cell is true, the
// peers of a true cell are false. Every true cell t so reached means start or t holds d, so d
// leaves the cells seeing both; if the chain contradicts itself, start holds d.
bool XChain(State& s) {
    for (int d = 0; d < 9; ++d) {
        const auto strong = StrongLinks(s, d);
        const Bits81 pos = s.pos[static_cast<size_t>(d)];
        for (Bits81 starts = pos; starts.Any();) {
            const int start = starts.PopFirst();
            if (strong[static_cast<size_t>(start)].None()) continue;
            Bits81 isFalse = Bits81::Cell(start), isTrue;
            Bits81 newFalse = isFalse;
            while (newFalse.Any()) {
                Bits81 newTrue;
                while (newFalse.Any()) newTrue |= strong[static_cast<size_t>(newFalse.PopFirst())];
                newTrue &= ~isTrue;
                isTrue |= newTrue;
                while (newTrue.Any()) newFalse |= PeerBits(newTrue.PopFirst()) & pos;
                newFalse &= ~isFalse;
                isFalse |= newFalse;
            }
            bool contradiction = (isTrue & isFalse).Any();
            for (Bits81 m = isTrue; m.Any() && !contradiction;)
                contradiction = (PeerBits(m.PopFirst()) & isTrue).Any();
            if (contradiction) {
                Place(s, start, d);
                return true;
            }
            Bits81 hit;
            for (Bits81 m = isTrue; m.Any();) hit |= PeerBits(m.PopFirst()) & PeerBits(start) & pos;
            if (hit.Any()) {
                EliminateAll(s, hit, d);
                return true;
            }
        }
    }
    return false;
}

// ---- chains of two-candidate cells --------------------------------------------------------

// From "start is not x" through two-candidate cells: such a cell that is not e is its other
// digit, which its two-candidate peers then are not. Every cell t reached as x means start or
// t is x, so x leaves the cells seeing both.
bool XYChain(State& s) {
    Bits81 pairs;
    for (int c = 0; c < 81; ++c)
        if (Pop(s.cand[static_cast<size_t>(c)]) == 2) pairs.Set(c);
    for (Bits81 starts = pairs; starts.Any();) {
        const int start = starts.PopFirst();
        for (unsigned xs = s.cand[static_cast<size_t>(start)]; xs; xs &= xs - 1) {
            const int x = Low(xs);
            std::array<Bits81, 9> isNot{}, is{};  // per digit, pair cells known (not) to hold it
            isNot[static_cast<size_t>(x)].Set(start);
            int queue[162], head = 0, tail = 0;  // (cell, digit) found false, as cell * 9 + digit
            queue[tail++] = start * 9 + x;
            while (head < tail) {
                const int c = queue[head] / 9, e = queue[head] % 9;
                ++head;
                const int other = Low(s.cand[static_cast<size_t>(c)] & ~(1u << e));
                if (is[static_cast<size_t>(other)].Has(c)) continue;
                is[static_cast<size_t>(other)].Set(c);
                Bits81 next = PeerBits(c) & pairs & s.pos[static_cast<size_t>(other)] &
                              ~isNot[static_cast<size_t>(other)];
                isNot[static_cast<size_t>(other)] |= next;
                while (next.Any() && tail < 162) queue[tail++] = next.PopFirst() * 9 + other;
            }
            bool contradiction = false;
            for (int e = 0; e < 9; ++e)
                contradiction |= (is[static_cast<size_t>(e)] & isNot[static_cast<size_t>(e)]).Any();
            if (contradiction) {
                Place(s, start, x);
                return true;
            }
            Bits81 ends = is[static_cast<size_t>(x)];
            ends.Clear(start);
            Bits81 hit;
            while (ends.Any()) hit |= PeerBits(ends.PopFirst()) & PeerBits(start);
            hit &= s.pos[static_cast<size_t>(x)];
            if (hit.Any()) {
                EliminateAll(s, hit, x);
                return true;
            }
        }
    }
    return false;
}

// ---- forcing chains -----------------------------------------------------------------------

// The branches of a choice, each followed through singles. A broken branch is false; when
// one branch is left it is played; otherwise candidates gone in every branch are removed.
bool Force(State& s, const int* cells, const int* digits, int n) {
    State out[2];
    int alive = 0, lastAlive = -1;
    for (int k = 0; k < n; ++k) {
        out[k] = s;
        Place(out[k], cells[k], digits[k]);
        PropagateSingles(out[k]);
        if (!out[k].broken) {
            ++alive;
            lastAlive = k;
        }
    }
    if (alive == 0) {
        s.broken = true;
        return true;
    }
    if (alive == 1) {
        Place(s, cells[lastAlive], digits[lastAlive]);
        return true;
    }
    bool progress = false;
    for (int c = 0; c < 81; ++c) {
        unsigned kept = 0;
        for (int k = 0; k < n; ++k) kept |= Settled(out[k], c);
        for (unsigned m = s.cand[static_cast<size_t>(c)] & ~kept; m; m &= m - 1) {
            Eliminate(s, c, Low(m));
            progress = true;
        }
    }
    return progress;
}

bool ForcingChain(State& s) {
    // Both candidates of a two-candidate cell.
    for (int c = 0; c < 81; ++c) {
        const unsigned m = s.cand[static_cast<size_t>(c)];
        if (Pop(m) != 2) continue;
        const int cells[2] = {c, c};
        const int digits[2] = {Low(m), Low(m & (m - 1))};
        if (Force(s, cells, digits, 2)) return true;
    }
    // Both places of a digit with two places in a house.
    for (int h = 0; h < 27; ++h) {
        for (int d = 0; d < 9; ++d) {
            Bits81 m = s.pos[static_cast<size_t>(d)] & HouseBits(h);
            if (m.Count() != 2) continue;
            const int a = m.PopFirst();
            const int cells[2] = {a, m.First()};
            const int digits[2] = {d, d};
            if (Force(s, cells, digits, 2)) return true;
        }
    }
    // One candidate whose singles lead to a contradiction.
    for (int c = 0; c < 81; ++c) {
        for (unsigned m = s.cand[static_cast<size_t>(c)]; m; m &= m - 1) {
            State t = s;
            Place(t, c, Low(m));
            PropagateSingles(t);
            if (t.broken) {
                Eliminate(s, c, Low(m));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int Grader::Grade::Steps() const {
    int n = 0;
    for (int u : uses) n += u;
    return n;
}

Grader::Grader(const Grid& puzzle) {
    s_.cand.fill(0x1FF);
    for (auto& p : s_.pos) p = Bits81::All();
    for (int c = 0; c < 81; ++c) {
        const int v = puzzle[c];
        if (v >= 1 && v <= 9) Place(s_, c, v - 1);
        if (v > 9) s_.broken = true;
    }
}

Grid Grader::Board() const {
    Grid g;
    g.cells = s_.value;
    return g;
}

bool Grader::Apply(Technique t) {
    switch (t) {
        case Technique::HiddenSingleBox:
            return HiddenSingles(s_, 18, 26);
        case Technique::HiddenSingleLine:
            return HiddenSingles(s_, 0, 17);
        case Technique::NakedSingle:
            return NakedSingles(s_);
        case Technique::Pointing:
            return Pointing(s_);
        case Technique::Claiming:
            return Claiming(s_);
        case Technique::NakedPair:
            return NakedSubsets(s_, 2);
        case Technique::XWing:
            return Fish(s_, 2);
        case Technique::HiddenPair:
            return HiddenSubsets(s_, 2);
        case Technique::NakedTriple:
            return NakedSubsets(s_, 3);
        case Technique::Swordfish:
            return Fish(s_, 3);
        case Technique::HiddenTriple:
            return HiddenSubsets(s_, 3);
        case Technique::XYWing:
            return XYWing(s_);
        case Technique::XYZWing:
            return XYZWing(s_);
        case Technique::NakedQuad:
            return NakedSubsets(s_, 4);
        case Technique::HiddenQuad:
            return HiddenSubsets(s_, 4);
        case Technique::SimpleColouring:
            return SimpleColouring(s_);
        case Technique::XChain:
            return XChain(s_);
        case Technique::XYChain:
            return XYChain(s_);
        case Technique::ForcingChain:
            return ForcingChain(s_);
        case Technique::NeedsTrial:
            return false;
    }
    return false;
}

std::optional<Technique> Grader::Step(Technique ceiling) {
    if (Solved() || Broken()) return std::nullopt;
    for (int t = 0; t <= static_cast<int>(ceiling) && t < kTechniqueCount; ++t) {
        const auto technique = static_cast<Technique>(t);
        if (Apply(technique)) return Broken() ? std::nullopt : std::optional(technique);
    }
    return std::nullopt;
}

Grader::Grade Grader::Rate(const Grid& puzzle, Technique ceiling) {
    Grader g(puzzle);
    Grade grade;
    while (auto t = g.Step(ceiling)) {
        ++grade.uses[static_cast<size_t>(*t)];
        grade.hardest = std::max(grade.hardest, *t);
    }
    grade.broken = g.Broken();
    grade.solved = g.Solved();
    if (!grade.solved && !grade.broken) {
        ++grade.uses[static_cast<size_t>(Technique::NeedsTrial)];
        grade.hardest = Technique::NeedsTrial;
    }
    return grade;
}
