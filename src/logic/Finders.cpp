#include "logic/Finders.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace logic {

namespace {

using Cells9 = std::array<int, 9>;

const Cells9& HouseCells(int h) {
    return Geometry::Cells()[static_cast<size_t>(h)];
}
const std::array<int, 20>& PeersOf(int c) {
    return Geometry::Peers()[static_cast<size_t>(c)];
}
int Pop(unsigned m) {
    return std::popcount(m);
}
int Low(unsigned m) {
    return std::countr_zero(m);
}
int RowHouse(int c) {
    return Geometry::Row(c);
}
int ColHouse(int c) {
    return 9 + Geometry::Col(c);
}
int BoxHouse(int c) {
    return 18 + Geometry::Box(c);
}
bool InHouse(int c, int h) {
    return h < 9 ? RowHouse(c) == h : h < 18 ? ColHouse(c) == h : BoxHouse(c) == h;
}

// Digits of a mask, 1-9 in order.
std::vector<int> DigitsOf(uint16_t m) {
    std::vector<int> out;
    for (unsigned x = m; x; x &= x - 1) out.push_back(Low(x) + 1);
    return out;
}

Step Make(Technique t, int rating) {
    Step s;
    s.technique = t;
    s.rating = rating;
    return s;
}

// Cells holding digit that see every cell of `of` (and are none of them, nor in `skip`).
std::vector<int> SeeingAll(const CandidateGrid& g, int digit, const std::vector<int>& of) {
    std::vector<int> out;
    if (of.empty()) return out;
    for (int p : PeersOf(of[0])) {
        if (!g.Has(p, digit)) continue;
        bool all = true;
        for (size_t i = 1; i < of.size() && all; ++i) all = Geometry::Sees(p, of[i]);
        if (all && std::find(of.begin(), of.end(), p) == of.end()) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void AddElims(Step& s, const std::vector<int>& cells, int digit) {
    for (int c : cells) s.eliminations.push_back({c, digit});
}

// The hidden single that the step's removals leave at once, if any: a removed digit that now
// has one place in a house holding a cell it left. Only houses of the kinds in `kinds` (bit 0
// rows, bit 1 columns, bit 2 boxes) count, and with onlyIn >= 0 only that house: the published
// scale counts a pointing's single in a box, a claiming's in a line parallel to its own and a
// hidden subset's in its own house.
std::optional<Candidate> DirectSingle(const CandidateGrid& g, const Step& s, int kinds,
                                      int onlyIn = -1) {
    CandidateGrid after = g;
    for (const Candidate& e : s.eliminations) after.Eliminate(e.cell, e.digit);
    for (const Candidate& e : s.eliminations)
        for (int h : Geometry::HousesOf()[static_cast<size_t>(e.cell)]) {
            if (!((kinds >> (h / 9)) & 1) || (onlyIn >= 0 && h != onlyIn)) continue;
            const uint16_t pos = after.Positions(h, e.digit);
            if (Pop(pos) == 1)
                return Candidate{HouseCells(h)[static_cast<size_t>(Low(pos))], e.digit};
        }
    return std::nullopt;
}

// Calls f(mask) for every k-element subset of the set bits of `of`; stops when f returns true.
template <class F>
bool ForSubsets(unsigned of, int k, unsigned chosen, F&& f) {
    if (k == 0) return f(chosen);
    for (unsigned x = of; x; x &= x - 1) {
        const unsigned bit = x & (~x + 1);
        if (Pop(x) < k) return false;
        if (ForSubsets(x & ~bit & ~(bit - 1), k - 1, chosen | bit, f)) return true;
    }
    return false;
}

}  // namespace

// ---- singles ------------------------------------------------------------------------------

std::optional<Step> FindFullHouse(const CandidateGrid& g) {
    for (int h = 0; h < 27; ++h) {
        int empty = -1, count = 0;
        for (int c : HouseCells(h))
            if (!g.Value(c)) empty = c, ++count;
        if (count != 1 || Pop(g.Candidates(empty)) != 1) continue;
        Step s = Make(Technique::FullHouse, 10);
        const int d = Low(g.Candidates(empty)) + 1;
        s.houses = {h};
        s.cells = {empty};
        s.candidates = {{empty, d}};
        s.placements = {{empty, d}};
        return s;
    }
    return std::nullopt;
}

std::optional<Step> FindHiddenSingle(const CandidateGrid& g, bool inBox) {
    const int from = inBox ? 18 : 0, to = inBox ? 27 : 18;
    for (int h = from; h < to; ++h)
        for (int d = 1; d <= 9; ++d) {
            const uint16_t pos = g.Positions(h, d);
            if (Pop(pos) != 1) continue;
            const int c = HouseCells(h)[static_cast<size_t>(Low(pos))];
            Step s = Make(Technique::HiddenSingle, inBox ? 12 : 15);
            s.houses = {h};
            s.cells = {c};
            s.candidates = {{c, d}};
            s.placements = {{c, d}};
            return s;
        }
    return std::nullopt;
}

std::optional<Step> FindNakedSingle(const CandidateGrid& g) {
    for (int c = 0; c < 81; ++c) {
        if (g.Value(c) || Pop(g.Candidates(c)) != 1) continue;
        const int d = Low(g.Candidates(c)) + 1;
        Step s = Make(Technique::NakedSingle, 23);
        s.cells = {c};
        s.candidates = {{c, d}};
        s.placements = {{c, d}};
        return s;
    }
    return std::nullopt;
}

// ---- locked candidates ----------------------------------------------------------------------

std::optional<Step> FindLockedCandidates(const CandidateGrid& g, bool pointing, bool direct) {
    const Technique t = pointing ? (direct ? Technique::DirectPointing : Technique::Pointing)
                                 : (direct ? Technique::DirectClaiming : Technique::Claiming);
    const int rating = BaseRating(t);
    const int from = pointing ? 18 : 0, to = pointing ? 27 : 18;
    for (int h = from; h < to; ++h)
        for (int d = 1; d <= 9; ++d) {
            std::vector<int> cells;
            for (int c : HouseCells(h))
                if (g.Has(c, d)) cells.push_back(c);
            if (cells.size() < 2) continue;
            // The other house that holds all of them: a line for a box, a box for a line.
            std::vector<int> others;
            if (pointing) {
                const bool row = std::all_of(cells.begin(), cells.end(), [&](int c) {
                    return RowHouse(c) == RowHouse(cells[0]);
                });
                const bool col = std::all_of(cells.begin(), cells.end(), [&](int c) {
                    return ColHouse(c) == ColHouse(cells[0]);
                });
                if (row) others.push_back(RowHouse(cells[0]));
                if (col) others.push_back(ColHouse(cells[0]));
            } else if (std::all_of(cells.begin(), cells.end(),
                                   [&](int c) { return BoxHouse(c) == BoxHouse(cells[0]); })) {
                others.push_back(BoxHouse(cells[0]));
            }
            for (int o : others) {
                Step s = Make(t, rating);
                for (int c : HouseCells(o))
                    if (g.Has(c, d) && !InHouse(c, h)) s.eliminations.push_back({c, d});
                if (s.eliminations.empty()) continue;
                s.houses = {h, o};
                s.cells = cells;
                for (int c : cells) s.candidates.push_back({c, d});
                if (direct) {
                    const int kinds = pointing ? 4 : h < 9 ? 1 : 2;
                    const auto single = DirectSingle(g, s, kinds);
                    if (!single) continue;
                    s.placements = {*single};
                }
                return s;
            }
        }
    return std::nullopt;
}

// ---- naked and hidden subsets -------------------------------------------------------------

std::optional<Step> FindNakedSubset(const CandidateGrid& g, int size) {
    static constexpr Technique kKinds[5] = {Technique::NakedSingle, Technique::NakedSingle,
                                            Technique::NakedPair, Technique::NakedTriple,
                                            Technique::NakedQuad};
    const Technique t = kKinds[size];
    std::optional<Step> found;
    for (int h = 0; h < 27 && !found; ++h) {
        const Cells9& cells = HouseCells(h);
        unsigned small = 0;  // positions of empty cells with 2..size candidates
        int empty = 0;
        for (int i = 0; i < 9; ++i) {
            const int n = Pop(g.Candidates(cells[static_cast<size_t>(i)]));
            if (n) ++empty;
            if (n >= 2 && n <= size) small |= 1u << i;
        }
        if (empty <= size) continue;
        ForSubsets(small, size, 0, [&](unsigned chosen) {
            uint16_t digits = 0;
            for (unsigned x = chosen; x; x &= x - 1)
                digits |= g.Candidates(cells[static_cast<size_t>(Low(x))]);
            if (Pop(digits) != size) return false;
            Step s = Make(t, BaseRating(t));
            for (int i = 0; i < 9; ++i) {
                const int c = cells[static_cast<size_t>(i)];
                if ((chosen >> i) & 1) continue;
                for (int d : DigitsOf(g.Candidates(c) & digits)) s.eliminations.push_back({c, d});
            }
            if (s.eliminations.empty()) return false;
            s.houses = {h};
            for (unsigned x = chosen; x; x &= x - 1) {
                const int c = cells[static_cast<size_t>(Low(x))];
                s.cells.push_back(c);
                for (int d : DigitsOf(g.Candidates(c))) s.candidates.push_back({c, d});
            }
            found = std::move(s);
            return true;
        });
    }
    return found;
}

std::optional<Step> FindHiddenSubset(const CandidateGrid& g, int size, bool direct) {
    Technique t = size == 2   ? Technique::HiddenPair
                  : size == 3 ? Technique::HiddenTriple
                              : Technique::HiddenQuad;
    if (direct) t = size == 2 ? Technique::DirectHiddenPair : Technique::DirectHiddenTriple;
    std::optional<Step> found;
    for (int h = 0; h < 27 && !found; ++h) {
        const Cells9& cells = HouseCells(h);
        unsigned digits = 0;  // bit d-1: digits with 2..size places
        std::array<uint16_t, 10> pos{};
        int open = 0;
        for (int d = 1; d <= 9; ++d) {
            pos[static_cast<size_t>(d)] = g.Positions(h, d);
            const int n = Pop(pos[static_cast<size_t>(d)]);
            if (n) ++open;
            if (n >= 2 && n <= size) digits |= Bit(d);
        }
        if (open <= size) continue;
        ForSubsets(digits, size, 0, [&](unsigned chosen) {
            unsigned where = 0;
            for (unsigned x = chosen; x; x &= x - 1) where |= pos[static_cast<size_t>(Low(x) + 1)];
            if (Pop(where) != size) return false;
            Step s = Make(t, BaseRating(t));
            for (unsigned x = where; x; x &= x - 1) {
                const int c = cells[static_cast<size_t>(Low(x))];
                s.cells.push_back(c);
                for (int d : DigitsOf(g.Candidates(c)))
                    if (chosen & Bit(d))
                        s.candidates.push_back({c, d});
                    else
                        s.eliminations.push_back({c, d});
            }
            if (s.eliminations.empty()) return false;
            s.houses = {h};
            if (direct) {
                const auto single = DirectSingle(g, s, 7, h);
                if (!single) return false;
                s.placements = {*single};
            }
            found = std::move(s);
            return true;
        });
    }
    return found;
}

// ---- fish -------------------------------------------------------------------------------------

std::optional<Step> FindFish(const CandidateGrid& g, int size) {
    const Technique t = size == 2   ? Technique::XWing
                        : size == 3 ? Technique::Swordfish
                                    : Technique::Jellyfish;
    std::optional<Step> found;
    for (int d = 1; d <= 9 && !found; ++d)
        for (int rows = 0; rows < 2 && !found; ++rows) {
            const int base = rows ? 0 : 9, cover = rows ? 9 : 0;  // base lines, cover lines
            unsigned lines = 0;
            std::array<uint16_t, 9> pos{};
            for (int i = 0; i < 9; ++i) {
                pos[static_cast<size_t>(i)] = g.Positions(base + i, d);
                const int n = Pop(pos[static_cast<size_t>(i)]);
                if (n >= 2 && n <= size) lines |= 1u << i;
            }
            ForSubsets(lines, size, 0, [&](unsigned chosen) {
                unsigned covers = 0;
                for (unsigned x = chosen; x; x &= x - 1) covers |= pos[static_cast<size_t>(Low(x))];
                if (Pop(covers) != size) return false;
                Step s = Make(t, BaseRating(t));
                for (unsigned x = covers; x; x &= x - 1)
                    for (int i = 0; i < 9; ++i) {
                        if ((chosen >> i) & 1) continue;
                        const int c = HouseCells(cover + Low(x))[static_cast<size_t>(i)];
                        if (g.Has(c, d)) s.eliminations.push_back({c, d});
                    }
                if (s.eliminations.empty()) return false;
                for (unsigned x = chosen; x; x &= x - 1) s.houses.push_back(base + Low(x));
                for (unsigned x = covers; x; x &= x - 1) s.houses.push_back(cover + Low(x));
                for (unsigned x = chosen; x; x &= x - 1)
                    for (int c : HouseCells(base + Low(x)))
                        if (g.Has(c, d)) {
                            s.cells.push_back(c);
                            s.candidates.push_back({c, d});
                        }
                found = std::move(s);
                return true;
            });
        }
    return found;
}

// ---- single-digit chains of three links ----------------------------------------------------

namespace {

struct StrongLink {
    int a, b, house;
};

std::vector<StrongLink> StrongLinks(const CandidateGrid& g, int d) {
    std::vector<StrongLink> out;
    for (int h = 0; h < 27; ++h) {
        const uint16_t pos = g.Positions(h, d);
        if (Pop(pos) != 2) continue;
        const int a = HouseCells(h)[static_cast<size_t>(Low(pos))];
        const int b = HouseCells(h)[static_cast<size_t>(Low(pos & (pos - 1)))];
        out.push_back({a, b, h});
    }
    return out;
}

}  // namespace

std::optional<Step> FindTurbotFamily(const CandidateGrid& g) {
    std::optional<Step> best;
    for (int d = 1; d <= 9; ++d) {
        const auto links = StrongLinks(g, d);
        for (size_t i = 0; i < links.size(); ++i)
            for (size_t j = 0; j < links.size(); ++j) {
                if (i == j) continue;
                const StrongLink& l1 = links[i];
                const StrongLink& l2 = links[j];
                for (int f1 = 0; f1 < 2; ++f1)
                    for (int f2 = 0; f2 < 2; ++f2) {
                        // start = end1 - mid1 . mid2 - end2 = end, the weak link mid1 . mid2
                        const int start = f1 ? l1.b : l1.a, mid1 = f1 ? l1.a : l1.b;
                        const int mid2 = f2 ? l2.b : l2.a, end = f2 ? l2.a : l2.b;
                        const int cells[4] = {start, mid1, mid2, end};
                        bool distinct = true;
                        for (int x = 0; x < 4; ++x)
                            for (int y = x + 1; y < 4; ++y) distinct &= cells[x] != cells[y];
                        if (!distinct || !Geometry::Sees(mid1, mid2)) continue;
                        const auto elims = SeeingAll(g, d, {start, end});
                        std::vector<int> hit;
                        for (int c : elims)
                            if (c != mid1 && c != mid2) hit.push_back(c);
                        if (hit.empty()) continue;
                        const bool line1 = l1.house < 18, line2 = l2.house < 18;
                        const bool parallel = line1 && line2 && (l1.house < 9) == (l2.house < 9);
                        const bool crossed = line1 && line2 && !parallel &&
                                             Geometry::Box(mid1) == Geometry::Box(mid2);
                        Technique t = parallel  ? Technique::Skyscraper
                                      : crossed ? Technique::TwoStringKite
                                                : Technique::TurbotFish;
                        if (best && best->rating <= BaseRating(t)) continue;
                        Step s = Make(t, BaseRating(t));
                        s.houses = {l1.house, l2.house};
                        s.cells = {start, mid1, mid2, end};
                        for (int c : s.cells) s.candidates.push_back({c, d});
                        s.links = {{{start, d}, {mid1, d}, true},
                                   {{mid1, d}, {mid2, d}, false},
                                   {{mid2, d}, {end, d}, true}};
                        AddElims(s, hit, d);
                        best = std::move(s);
                        if (best->rating == BaseRating(Technique::Skyscraper)) return best;
                    }
            }
    }
    return best;
}

std::optional<Step> FindSimpleColouring(const CandidateGrid& g) {
    for (int d = 1; d <= 9; ++d) {
        const auto links = StrongLinks(g, d);
        std::array<int, 81> colour;
        colour.fill(-1);
        std::array<int, 81> component;
        component.fill(-1);
        int components = 0;
        for (const StrongLink& seed : links) {
            if (colour[static_cast<size_t>(seed.a)] >= 0) continue;
            // Two-colour the component of seed.a along strong links.
            std::vector<int> members = {seed.a};
            std::vector<Link> spread;  // the pairs that gave each member its colour
            colour[static_cast<size_t>(seed.a)] = 0;
            component[static_cast<size_t>(seed.a)] = components;
            for (size_t k = 0; k < members.size(); ++k) {
                const int c = members[k];
                for (const StrongLink& l : links) {
                    const int o = l.a == c ? l.b : l.b == c ? l.a : -1;
                    if (o < 0 || colour[static_cast<size_t>(o)] >= 0) continue;
                    colour[static_cast<size_t>(o)] = 1 - colour[static_cast<size_t>(c)];
                    component[static_cast<size_t>(o)] = components;
                    members.push_back(o);
                    spread.push_back({{c, d}, {o, d}, true});
                }
            }
            ++components;
            if (members.size() < 3) continue;
            Step s = Make(Technique::SimpleColouring, BaseRating(Technique::SimpleColouring));
            // Colour wrap: two cells of one colour in a house: that colour is false.
            for (int col = 0; col < 2 && s.eliminations.empty(); ++col)
                for (size_t x = 0; x < members.size() && s.eliminations.empty(); ++x)
                    for (size_t y = x + 1; y < members.size(); ++y) {
                        const int a = members[x], b = members[y];
                        if (colour[static_cast<size_t>(a)] != col ||
                            colour[static_cast<size_t>(b)] != col || !Geometry::Sees(a, b))
                            continue;
                        for (int m : members)
                            if (colour[static_cast<size_t>(m)] == col)
                                s.eliminations.push_back({m, d});
                        break;
                    }
            // Colour trap: a cell outside the component seeing both colours.
            if (s.eliminations.empty())
                for (int c = 0; c < 81; ++c) {
                    if (!g.Has(c, d) || component[static_cast<size_t>(c)] == components - 1)
                        continue;
                    bool sees[2] = {false, false};
                    for (int m : members)
                        if (Geometry::Sees(c, m)) sees[colour[static_cast<size_t>(m)]] = true;
                    if (sees[0] && sees[1]) s.eliminations.push_back({c, d});
                }
            if (s.eliminations.empty()) continue;
            std::sort(members.begin(), members.end());
            s.cells = members;
            for (int m : members) {
                s.candidates.push_back({m, d});
                s.colours.push_back(colour[static_cast<size_t>(m)]);
            }
            s.links = std::move(spread);
            return s;
        }
    }
    return std::nullopt;
}

// ---- wings -------------------------------------------------------------------------------------

namespace {

// A wing's step: its pivot and pincers with all their candidates, removing digit from elims.
Step Wing(const CandidateGrid& g, Technique t, std::vector<int> cells,
          const std::vector<int>& elims, int digit) {
    Step s = Make(t, BaseRating(t));
    s.cells = std::move(cells);
    for (int c : s.cells)
        for (int x : DigitsOf(g.Candidates(c))) s.candidates.push_back({c, x});
    AddElims(s, elims, digit);
    return s;
}

}  // namespace

std::optional<Step> FindXYWing(const CandidateGrid& g) {
    for (int p = 0; p < 81; ++p) {
        const uint16_t pm = g.Candidates(p);
        if (Pop(pm) != 2) continue;
        for (int a : PeersOf(p)) {
            const uint16_t am = g.Candidates(a);
            if (Pop(am) != 2 || Pop(am & pm) != 1) continue;
            for (int b : PeersOf(p)) {
                const uint16_t bm = g.Candidates(b);
                if (b <= a || Pop(bm) != 2 || Pop(bm & pm) != 1 || (bm & pm) == (am & pm)) continue;
                const uint16_t z = am & bm & ~pm;
                if (Pop(z) != 1) continue;
                const int d = Low(z) + 1;
                auto elims = SeeingAll(g, d, {a, b});
                std::erase(elims, p);
                if (elims.empty()) continue;
                return Wing(g, Technique::XYWing, {p, a, b}, elims, d);
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> FindXYZWing(const CandidateGrid& g) {
    for (int p = 0; p < 81; ++p) {
        const uint16_t pm = g.Candidates(p);
        if (Pop(pm) != 3) continue;
        for (int a : PeersOf(p)) {
            const uint16_t am = g.Candidates(a);
            if (Pop(am) != 2 || (am & ~pm)) continue;
            for (int b : PeersOf(p)) {
                const uint16_t bm = g.Candidates(b);
                if (b <= a || Pop(bm) != 2 || (bm & ~pm) || (am | bm) != pm) continue;
                const int d = Low(am & bm) + 1;
                const auto elims = SeeingAll(g, d, {p, a, b});
                if (elims.empty()) continue;
                return Wing(g, Technique::XYZWing, {p, a, b}, elims, d);
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> FindWWing(const CandidateGrid& g) {
    for (int x = 0; x < 81; ++x) {
        const uint16_t m = g.Candidates(x);
        if (Pop(m) != 2) continue;
        for (int y = x + 1; y < 81; ++y) {
            if (g.Candidates(y) != m || Geometry::Sees(x, y)) continue;
            for (int link : DigitsOf(m)) {
                const int other = Low(m & ~Bit(link)) + 1;
                auto elims = SeeingAll(g, other, {x, y});
                if (elims.empty()) continue;
                for (const StrongLink& l : StrongLinks(g, link)) {
                    if (l.a == x || l.a == y || l.b == x || l.b == y) continue;
                    const bool joined = (Geometry::Sees(l.a, x) && Geometry::Sees(l.b, y)) ||
                                        (Geometry::Sees(l.a, y) && Geometry::Sees(l.b, x));
                    if (!joined) continue;
                    Step s = Make(Technique::WWing, BaseRating(Technique::WWing));
                    s.houses = {l.house};
                    s.cells = {x, y, l.a, l.b};
                    for (int c : {x, y})
                        for (int dd : DigitsOf(m)) s.candidates.push_back({c, dd});
                    s.candidates.push_back({l.a, link});
                    s.candidates.push_back({l.b, link});
                    // other in one end, else link there; so link not in the near end of the
                    // pair, which puts it in the far end, so not in the other end: other there.
                    const bool straight = Geometry::Sees(l.a, x) && Geometry::Sees(l.b, y);
                    const int nearX = straight ? l.a : l.b, nearY = straight ? l.b : l.a;
                    s.links = {{{x, other}, {x, link}, true},
                               {{x, link}, {nearX, link}, false},
                               {{nearX, link}, {nearY, link}, true},
                               {{nearY, link}, {y, link}, false},
                               {{y, link}, {y, other}, true}};
                    AddElims(s, elims, other);
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

// ---- uniqueness ------------------------------------------------------------------------------

std::optional<Step> FindUniqueRectangle(const CandidateGrid& g) {
    std::optional<Step> best;
    const auto offer = [&](Step s) {
        if (!best || s.rating < best->rating) best = std::move(s);
    };
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    const bool sameBand = r1 / 3 == r2 / 3, sameStack = c1 / 3 == c2 / 3;
                    if (sameBand == sameStack) continue;  // the four cells span two boxes
                    const int cells[4] = {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
                    uint16_t common = 0x1FF;
                    for (int c : cells) common &= g.Candidates(c);
                    if (Pop(common) < 2) continue;
                    for (unsigned ab : [&] {
                             std::vector<unsigned> pairs;
                             ForSubsets(common, 2, 0, [&](unsigned p) {
                                 pairs.push_back(p);
                                 return false;
                             });
                             return pairs;
                         }()) {
                        std::vector<int> floor, roof;
                        for (int c : cells) (g.Candidates(c) == ab ? floor : roof).push_back(c);
                        const auto pattern = [&](int rating) {
                            Step s = Make(Technique::UniqueRectangle, rating);
                            s.cells.assign(cells, cells + 4);
                            for (int c : cells)
                                for (int d : DigitsOf(static_cast<uint16_t>(ab)))
                                    s.candidates.push_back({c, d});
                            return s;
                        };
                        if (floor.size() == 3) {  // type 1
                            Step s = pattern(45);
                            for (int d : DigitsOf(static_cast<uint16_t>(ab)))
                                s.eliminations.push_back({roof[0], d});
                            offer(std::move(s));
                            continue;
                        }
                        if (floor.size() != 2 || !Geometry::Sees(roof[0], roof[1])) continue;
                        const uint16_t e0 = g.Candidates(roof[0]) & ~ab;
                        const uint16_t e1 = g.Candidates(roof[1]) & ~ab;
                        if (e0 == e1 && Pop(e0) == 1) {  // type 2
                            const int x = Low(e0) + 1;
                            const auto elims = SeeingAll(g, x, {roof[0], roof[1]});
                            if (!elims.empty()) {
                                Step s = pattern(45);
                                AddElims(s, elims, x);
                                offer(std::move(s));
                            }
                        }
                        std::vector<int> shared;  // houses holding both roof cells
                        for (int h : Geometry::HousesOf()[static_cast<size_t>(roof[0])])
                            if (InHouse(roof[1], h)) shared.push_back(h);
                        for (int h : shared) {
                            // type 4: one of the pair's digits only in the roof in h
                            for (int u : DigitsOf(static_cast<uint16_t>(ab))) {
                                if (Pop(g.Positions(h, u)) != 2) continue;
                                const int v = Low(ab & ~Bit(u)) + 1;
                                Step s = pattern(45);
                                s.houses = {h};
                                s.eliminations = {{roof[0], v}, {roof[1], v}};
                                offer(std::move(s));
                            }
                            // type 3: the roof's extra digits with k more cells of h form a
                            // naked set of k + 1
                            const uint16_t extra = e0 | e1;
                            unsigned others = 0;
                            const Cells9& hc = HouseCells(h);
                            for (int i = 0; i < 9; ++i) {
                                const int c = hc[static_cast<size_t>(i)];
                                if (c != roof[0] && c != roof[1] && g.Candidates(c))
                                    others |= 1u << i;
                            }
                            for (int k = 1; k <= 3; ++k)
                                ForSubsets(others, k, 0, [&](unsigned chosen) {
                                    uint16_t digits = extra;
                                    for (unsigned x = chosen; x; x &= x - 1)
                                        digits |= g.Candidates(hc[static_cast<size_t>(Low(x))]);
                                    if (Pop(digits) != k + 1) return false;
                                    Step s = pattern(45 + k);
                                    s.houses = {h};
                                    for (int i = 0; i < 9; ++i) {
                                        const int c = hc[static_cast<size_t>(i)];
                                        if ((chosen >> i) & 1 || c == roof[0] || c == roof[1])
                                            continue;
                                        for (int d : DigitsOf(g.Candidates(c) & digits))
                                            s.eliminations.push_back({c, d});
                                    }
                                    if (s.eliminations.empty()) return false;
                                    for (unsigned x = chosen; x; x &= x - 1)
                                        s.cells.push_back(hc[static_cast<size_t>(Low(x))]);
                                    offer(std::move(s));
                                    return true;
                                });
                        }
                    }
                    if (best && best->rating == 45) return best;
                }
    return best;
}

std::optional<Step> FindBugPlusOne(const CandidateGrid& g) {
    int odd = -1;
    for (int c = 0; c < 81; ++c) {
        const int n = Pop(g.Candidates(c));
        if (n == 0 || n == 2) continue;
        if (n != 3 || odd >= 0) return std::nullopt;
        odd = c;
    }
    if (odd < 0) return std::nullopt;
    // The digit of the odd cell that its row holds three times is the one that must stay.
    for (int d : DigitsOf(g.Candidates(odd))) {
        bool three = true;
        for (int h : Geometry::HousesOf()[static_cast<size_t>(odd)])
            three &= Pop(g.Positions(h, d)) == 3;
        if (!three) continue;
        Step s = Make(Technique::BugPlusOne, BaseRating(Technique::BugPlusOne));
        s.cells = {odd};
        for (int x : DigitsOf(g.Candidates(odd))) s.candidates.push_back({odd, x});
        s.placements = {{odd, d}};
        return s;
    }
    return std::nullopt;
}

std::optional<Step> FindAlignedPairExclusion(const CandidateGrid& g) {
    for (int a = 0; a < 81; ++a) {
        const uint16_t am = g.Candidates(a);
        if (Pop(am) < 2) continue;
        for (int b : PeersOf(a)) {
            const uint16_t bm = g.Candidates(b);
            if (b <= a || Pop(bm) < 2) continue;
            // The bivalue cells seeing both: each rules out the pair of its two digits.
            std::vector<int> excluding;
            for (int c : PeersOf(a))
                if (c != b && Pop(g.Candidates(c)) == 2 && Geometry::Sees(c, b) &&
                    (g.Candidates(c) & am) && (g.Candidates(c) & bm))
                    excluding.push_back(c);
            if (excluding.empty()) continue;
            uint16_t keepA = 0, keepB = 0;
            for (int x : DigitsOf(am))
                for (int y : DigitsOf(bm)) {
                    if (x == y) continue;  // a and b share a house
                    const uint16_t pair = static_cast<uint16_t>(Bit(x) | Bit(y));
                    bool ruledOut = false;
                    for (int c : excluding) ruledOut |= g.Candidates(c) == pair;
                    if (ruledOut) continue;
                    keepA |= Bit(x);
                    keepB |= Bit(y);
                }
            if (keepA == am && keepB == bm) continue;
            Step s =
                Make(Technique::AlignedPairExclusion, BaseRating(Technique::AlignedPairExclusion));
            for (int x : DigitsOf(am & ~keepA)) s.eliminations.push_back({a, x});
            for (int y : DigitsOf(bm & ~keepB)) s.eliminations.push_back({b, y});
            s.cells = {a, b};
            s.cells.insert(s.cells.end(), excluding.begin(), excluding.end());
            for (int c : s.cells)
                for (int x : DigitsOf(g.Candidates(c))) s.candidates.push_back({c, x});
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace logic
