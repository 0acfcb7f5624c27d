// The chain finders: X-chains, XY-chains and alternating inference chains with grouped nodes
// share one search over nodes (a candidate, or a digit's cells within one box-line
// intersection) and links (strong: one of the two is true; weak: not both are true); forcing
// chains follow each choice through singles.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "logic/Finders.h"

namespace logic {

namespace {

struct Node {
    int digit;
    std::vector<int> cells;  // sorted; one cell, or two or three of one box-line intersection
};

bool SeesAllOf(int cell, const Node& n) {
    for (int c : n.cells)
        if (!Geometry::Sees(cell, c)) return false;
    return true;
}

bool Contains(const Node& n, int cell) {
    return std::find(n.cells.begin(), n.cells.end(), cell) != n.cells.end();
}

// Whether candidate (cell, digit) and node n cannot both be true.
bool WeakTo(int cell, int digit, const Node& n) {
    if (digit == n.digit) return !Contains(n, cell) && SeesAllOf(cell, n);
    return n.cells.size() == 1 && n.cells[0] == cell;
}

class ChainGraph {
  public:
    ChainGraph(const CandidateGrid& g, ChainKind kind, bool groups) : g_(g), kind_(kind) {
        index_.fill(-1);
        for (int c = 0; c < 81; ++c) {
            const uint16_t m = g.Candidates(c);
            if (!m || (kind == ChainKind::XY && std::popcount(m) != 2)) continue;
            for (int d = 1; d <= 9; ++d)
                if (m & Bit(d)) {
                    index_[static_cast<size_t>(c * 9 + d - 1)] = static_cast<int>(nodes_.size());
                    nodes_.push_back({d, {c}});
                }
        }
        if (kind == ChainKind::AIC && groups) AddGroups();
        strong_.resize(nodes_.size());
        weak_.resize(nodes_.size());
        for (size_t i = 0; i < nodes_.size(); ++i)
            byDigit_[static_cast<size_t>(nodes_[i].digit)].push_back(static_cast<int>(i));
        for (size_t i = 0; i < nodes_.size(); ++i) Link(static_cast<int>(i));
    }

    const std::vector<Node>& Nodes() const { return nodes_; }
    const std::vector<int>& Strong(int n) const { return strong_[static_cast<size_t>(n)]; }
    const std::vector<int>& Weak(int n) const { return weak_[static_cast<size_t>(n)]; }

  private:
    void AddGroups() {
        for (int d = 1; d <= 9; ++d)
            for (int box = 0; box < 9; ++box)
                for (int k = 0; k < 6; ++k) {  // three rows, then three columns of the box
                    std::vector<int> cells;
                    for (int j = 0; j < 3; ++j) {
                        const int r = (box / 3) * 3 + (k < 3 ? k : j);
                        const int c = (box % 3) * 3 + (k < 3 ? j : k - 3);
                        if (g_.Has(r * 9 + c, d)) cells.push_back(r * 9 + c);
                    }
                    if (cells.size() >= 2) nodes_.push_back({d, cells});
                }
    }

    // The node whose cells are exactly `cells` for digit, or -1.
    int Find(int digit, const std::vector<int>& cells) const {
        if (cells.size() == 1) return index_[static_cast<size_t>(cells[0] * 9 + digit - 1)];
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].digit == digit && nodes_[i].cells == cells) return static_cast<int>(i);
        return -1;
    }

    void Link(int i) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        const int c0 = n.cells[0];
        // Strong links within a house: the digit's other places there are one node.
        if (kind_ != ChainKind::XY) {
            for (int h : Geometry::HousesOf()[static_cast<size_t>(c0)]) {
                const auto& hc = Geometry::Cells()[static_cast<size_t>(h)];
                bool holds = true;
                for (int c : n.cells) holds &= std::find(hc.begin(), hc.end(), c) != hc.end();
                if (!holds) continue;
                std::vector<int> rest;
                for (int c : hc)
                    if (g_.Has(c, n.digit) && !Contains(n, c)) rest.push_back(c);
                if (rest.empty() || (kind_ == ChainKind::X && rest.size() != 1)) continue;
                const int m = Find(n.digit, rest);
                if (m >= 0) Add(strong_, i, m);
            }
        }
        // Weak links: the same digit in a shared house; another digit of the same cell. Taken
        // in the order of the nodes, which decides among chains of one length.
        std::vector<int> others = byDigit_[static_cast<size_t>(n.digit)];
        const bool inCell = kind_ != ChainKind::X && n.cells.size() == 1;
        if (inCell)
            for (int d = 1; d <= 9; ++d) {
                const int j = index_[static_cast<size_t>(c0 * 9 + d - 1)];
                if (d != n.digit && j >= 0) others.push_back(j);
            }
        std::sort(others.begin(), others.end());
        for (int j : others) {
            if (j == i) continue;
            const Node& o = nodes_[static_cast<size_t>(j)];
            if (o.digit == n.digit) {
                bool ok = true;
                for (int c : o.cells) ok &= !Contains(n, c) && SeesAllOf(c, n);
                if (ok) Add(weak_, i, j);
            } else {
                Add(weak_, i, j);
                if (std::popcount(g_.Candidates(c0)) == 2) Add(strong_, i, j);
            }
        }
    }

    static void Add(std::vector<std::vector<int>>& to, int a, int b) {
        auto& list = to[static_cast<size_t>(a)];
        if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
    }

    const CandidateGrid& g_;
    ChainKind kind_;
    std::vector<Node> nodes_;
    std::array<int, 729> index_{};  // single-cell node of (cell, digit), or -1
    std::vector<std::vector<int>> strong_, weak_;
    std::array<std::vector<int>, 10> byDigit_;  // nodes of each digit
};

// In an XY-chain each cell is entered by a weak link and left by its strong in-cell link.
bool InCell(const Node& a, const Node& b) {
    return a.cells.size() == 1 && b.cells.size() == 1 && a.cells[0] == b.cells[0];
}

}  // namespace

std::optional<Step> FindChain(const CandidateGrid& g, ChainKind kind, int maxNodes, bool groups) {
    const ChainGraph graph(g, kind, groups);
    const auto& nodes = graph.Nodes();
    const int n = static_cast<int>(nodes.size());
    std::optional<Step> best;
    int bestNodes = maxNodes + 1;
    // State 2 * node + truth, from "start is false": false --strong--> true --weak--> false.
    std::vector<int> parent(static_cast<size_t>(2 * n)), depth(static_cast<size_t>(2 * n));
    std::vector<int> queue;
    for (int start = 0; start < n; ++start) {
        const Node& s = nodes[static_cast<size_t>(start)];
        if (s.cells.size() > 1 && kind != ChainKind::AIC) continue;
        std::fill(depth.begin(), depth.end(), -1);
        queue.assign(1, 2 * start);
        depth[static_cast<size_t>(2 * start)] = 1;
        parent[static_cast<size_t>(2 * start)] = -1;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int state = queue[q];
            const int at = state / 2;
            const bool isTrue = state % 2;
            const int dep = depth[static_cast<size_t>(state)];
            if (dep + 1 >= bestNodes) break;
            const auto& next = isTrue ? graph.Weak(at) : graph.Strong(at);
            for (int to : next) {
                const Node& a = nodes[static_cast<size_t>(at)];
                const Node& b = nodes[static_cast<size_t>(to)];
                // XY-chains: strong links only inside a cell, weak links only between cells.
                if (kind == ChainKind::XY && InCell(a, b) == isTrue) continue;
                const int ns = 2 * to + (isTrue ? 0 : 1);
                if (depth[static_cast<size_t>(ns)] >= 0 || to == start) continue;
                depth[static_cast<size_t>(ns)] = dep + 1;
                parent[static_cast<size_t>(ns)] = state;
                queue.push_back(ns);
                if (isTrue || dep + 1 < 4) continue;
                // Reached `to` true: start or `to` is true. Remove what sees both.
                const Node& e = b;
                if (kind == ChainKind::XY && e.digit != s.digit) continue;
                Step step;
                for (int c = 0; c < 81; ++c)
                    for (unsigned m = g.Candidates(c); m; m &= m - 1) {
                        const int d = std::countr_zero(m) + 1;
                        if (WeakTo(c, d, s) && WeakTo(c, d, e)) step.eliminations.push_back({c, d});
                    }
                if (step.eliminations.empty()) continue;
                bool grouped = false;
                std::vector<int> path;
                for (int x = ns; x >= 0; x = parent[static_cast<size_t>(x)]) path.push_back(x / 2);
                std::reverse(path.begin(), path.end());
                for (size_t k = 0; k + 1 < path.size(); ++k) {
                    const Node& from = nodes[static_cast<size_t>(path[k])];
                    const Node& to = nodes[static_cast<size_t>(path[k + 1])];
                    // From the false start: strong, weak, strong, ..., strong into the end.
                    step.links.push_back(
                        {{from.cells[0], from.digit}, {to.cells[0], to.digit}, k % 2 == 0});
                }
                for (int p : path) {
                    const Node& pn = nodes[static_cast<size_t>(p)];
                    grouped |= pn.cells.size() > 1;
                    for (int c : pn.cells) {
                        step.candidates.push_back({c, pn.digit});
                        if (std::find(step.cells.begin(), step.cells.end(), c) == step.cells.end())
                            step.cells.push_back(c);
                    }
                }
                const int count = static_cast<int>(path.size());
                step.technique = kind == ChainKind::X    ? Technique::XChain
                                 : kind == ChainKind::XY ? Technique::XYChain
                                                         : Technique::AIC;
                step.rating =
                    BaseRating(step.technique) + ChainLengthTenths(count) + (grouped ? 1 : 0);
                if (!best || step.rating < best->rating ||
                    (step.rating == best->rating && count < bestNodes)) {
                    best = std::move(step);
                    bestNodes = count;
                }
            }
        }
    }
    return best;
}

// ---- forcing chains ---------------------------------------------------------------------------

namespace {

// Follows singles from g until nothing more follows; false on a contradiction. Counts the
// placements in *placed.
bool Propagate(CandidateGrid& g, int* placed) {
    for (;;) {
        bool moved = false;
        for (int c = 0; c < 81; ++c) {
            if (g.Value(c)) continue;
            const uint16_t m = g.Candidates(c);
            if (!m) return false;
            if (std::popcount(m) == 1) {
                g.Place(c, std::countr_zero(m) + 1);
                ++*placed;
                moved = true;
            }
        }
        for (int h = 0; h < 27; ++h)
            for (int d = 1; d <= 9; ++d) {
                const uint16_t pos = g.Positions(h, d);
                if (std::popcount(pos) != 1) continue;
                g.Place(Geometry::Cells()[static_cast<size_t>(h)]
                                         [static_cast<size_t>(std::countr_zero(pos))],
                        d);
                ++*placed;
                moved = true;
            }
        if (g.Broken()) return false;
        if (!moved) return true;
    }
}

// The choices of one cell (its candidates) or of one digit in a house (its places).
struct Choice {
    std::vector<Candidate> options;
    int house = -1;
};

std::vector<Choice> Choices(const CandidateGrid& g, int size) {
    std::vector<Choice> out;
    for (int c = 0; c < 81; ++c) {
        const uint16_t m = g.Candidates(c);
        if (std::popcount(m) != size) continue;
        Choice ch;
        for (unsigned x = m; x; x &= x - 1) ch.options.push_back({c, std::countr_zero(x) + 1});
        out.push_back(ch);
    }
    for (int h = 0; h < 27; ++h)
        for (int d = 1; d <= 9; ++d) {
            const uint16_t pos = g.Positions(h, d);
            if (std::popcount(pos) != size) continue;
            Choice ch;
            ch.house = h;
            for (unsigned x = pos; x; x &= x - 1)
                ch.options.push_back({Geometry::Cells()[static_cast<size_t>(h)]
                                                       [static_cast<size_t>(std::countr_zero(x))],
                                      d});
            out.push_back(ch);
        }
    return out;
}

}  // namespace

std::optional<Step> FindForcingChain(const CandidateGrid& g) {
    // A candidate whose choice leads to a contradiction is false.
    for (int size = 2; size <= 3; ++size)
        for (const Choice& ch : Choices(g, size)) {
            if (ch.house >= 0) continue;
            for (const Candidate& o : ch.options) {
                CandidateGrid branch = g;
                branch.Place(o.cell, o.digit);
                int placed = 0;
                if (Propagate(branch, &placed)) continue;
                Step s;
                s.technique = Technique::ForcingChain;
                s.rating = 76 + ChainLengthTenths(placed + 1);
                s.cells = {o.cell};
                s.candidates = {o};
                s.eliminations = {o};
                return s;
            }
        }
    // Every choice of a cell or house gives the same placement or removal.
    for (int size = 2; size <= 3; ++size)
        for (const Choice& ch : Choices(g, size)) {
            std::vector<CandidateGrid> ends;
            int longest = 0;
            for (const Candidate& o : ch.options) {
                CandidateGrid branch = g;
                branch.Place(o.cell, o.digit);
                int placed = 0;
                if (!Propagate(branch, &placed)) continue;  // found above as a contradiction
                longest = std::max(longest, placed);
                ends.push_back(branch);
            }
            if (ends.size() != ch.options.size()) continue;
            Step s;
            s.technique = Technique::ForcingChain;
            s.rating = (ch.house >= 0 ? 82 : 83) + ChainLengthTenths(longest + 1);
            for (int c = 0; c < 81; ++c) {
                if (g.Value(c)) continue;
                const int v = ends[0].Value(c);
                bool same = v != 0;
                for (const auto& e : ends) same &= e.Value(c) == v;
                if (same) {
                    s.placements.push_back({c, v});
                    continue;
                }
                for (unsigned m = g.Candidates(c); m; m &= m - 1) {
                    const int d = std::countr_zero(m) + 1;
                    bool gone = true;
                    for (const auto& e : ends) gone &= e.Value(c) != d && !e.Has(c, d);
                    if (gone) s.eliminations.push_back({c, d});
                }
            }
            if (s.placements.empty() && s.eliminations.empty()) continue;
            if (ch.house >= 0) s.houses = {ch.house};
            for (const Candidate& o : ch.options) {
                s.candidates.push_back(o);
                if (std::find(s.cells.begin(), s.cells.end(), o.cell) == s.cells.end())
                    s.cells.push_back(o.cell);
            }
            return s;
        }
    return std::nullopt;
}

}  // namespace logic
