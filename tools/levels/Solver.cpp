#include "Solver.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Layout: the board is three bands of three rows. Within a band, cell (r, c) is bit 9r + c of a
// 27-bit mask, so a band holds three 9-bit rows side by side and a box is three 3-bit triads.
// For each digit and band the state keeps the cells where the digit may still go, placed cells
// included (a placed cell stays the only bit of its row and box).
namespace {

constexpr uint32_t kBandFull = 0x7FFFFFF;

struct Tables {
    // 9-bit row -> bits 0-2: which of its three triads are live; bits 3-6: 1 + the column of its
    // only cell when it has exactly one, else 0.
    std::array<uint8_t, 512> rows{};
    std::array<uint16_t, 512> match{};   // live triads -> triads on some row-to-box matching
    std::array<uint32_t, 512> expand{};  // triads -> their 27 cells
    std::array<uint32_t, 27> peers{};    // row and box of a cell inside the band, cell excluded
    std::array<uint32_t, 27> column{};   // the cell's column inside a band (three bits)
};

// Within a band a digit sits once in each row and once in each box, so the rows it takes pick
// three different boxes: a permutation. A triad (row r, box k) that lies on no permutation whose
// three triads are all live cannot hold the digit. This covers pointing and claiming inside the
// band and makes a box with a single cell show up as a row with a single cell.
constexpr Tables MakeTables() {
    Tables t;
    for (int v = 0; v < 512; ++v) {
        int tri = 0;
        for (int k = 0; k < 3; ++k)
            if (v & (7 << (3 * k))) tri |= 1 << k;
        const int single = (v && !(v & (v - 1))) ? 1 + __builtin_ctz(static_cast<unsigned>(v)) : 0;
        t.rows[v] = static_cast<uint8_t>(tri | (single << 3));
    }
    constexpr int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int live = 0; live < 512; ++live) {
        int keep = 0;
        for (const auto& p : perms) {
            const int bits = (1 << p[0]) | (1 << (3 + p[1])) | (1 << (6 + p[2]));
            if ((live & bits) == bits) keep |= bits;
        }
        t.match[live] = static_cast<uint16_t>(keep);
        uint32_t cells = 0;
        for (int tri = 0; tri < 9; ++tri)
            if (live & (1 << tri)) cells |= 7u << (9 * (tri / 3) + 3 * (tri % 3));
        t.expand[live] = cells;
    }
    for (int i = 0; i < 27; ++i) {
        const int r = i / 9, c = i % 9;
        const uint32_t row = 0x1FFu << (9 * r);
        const uint32_t box = 0x1C0E07u << (3 * (c / 3));
        t.peers[i] = (row | box) & ~(1u << i);
        t.column[i] = 0x40201u << c;
    }
    return t;
}

constexpr Tables kT = MakeTables();

struct State {
    uint32_t cand[27];     // [band * 9 + digit]
    uint32_t seen[27];     // cand as it was when its band was last propagated
    uint32_t colSeen[27];  // cand as it was when its digit's columns were last propagated
    uint32_t solved[3];    // placed cells per band
    uint32_t pairs[3];     // cells with two candidates at the last naked-singles pass
    uint32_t dirty;        // bit band * 9 + digit: cand may have changed since it was propagated
    uint16_t openRows[9];  // per digit, bit band * 3 + row: the digit is not yet placed in that row
};

inline int Ctz(uint32_t x) {
    return __builtin_ctz(x);
}

// Puts digit d (0-8) into cell i of band b; false when d can no longer go there. Marks dirty
// only the digit-bands that lose a cell, so the band pass skips the rest without a look.
inline bool Place(State& s, int d, int b, int i) {
    const uint32_t bit = 1u << i;
    uint32_t* band = s.cand + b * 9;
    const uint32_t own = band[d];
    if (!(own & bit)) return false;
    // Take the cell from every digit of the band, noting which digits had it.
    uint32_t had = ((band[8] >> i) & 1u) << 8;
    band[8] &= ~bit;
#if defined(__SSE2__)
    const __m128i vbit = _mm_set1_epi32(static_cast<int>(bit));
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + 4));
    had |= static_cast<uint32_t>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(lo, vbit), vbit))));
    had |= static_cast<uint32_t>(
               _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(hi, vbit), vbit))))
           << 4;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(band), _mm_andnot_si128(vbit, lo));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(band + 4), _mm_andnot_si128(vbit, hi));
#else
    for (int e = 0; e < 8; ++e) {
        had |= ((band[e] >> i) & 1u) << e;
        band[e] &= ~bit;
    }
#endif
    // The digit itself keeps the cell and loses the rest of its row and box in the band...
    band[d] = (own & ~kT.peers[i]) | bit;
    had = (had & ~(1u << d)) | (static_cast<uint32_t>((own & kT.peers[i]) != 0) << d);
    uint32_t touched = had << (9 * b);
    // ...and its column in the other two bands.
    const uint32_t col = kT.column[i];
    static constexpr int kOther[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int k = 0; k < 2; ++k) {
        const int x = kOther[b][k] * 9 + d;
        touched |= static_cast<uint32_t>((s.cand[x] & col) != 0) << x;
        s.cand[x] &= ~col;
    }
    s.solved[b] |= bit;
    s.openRows[d] &= static_cast<uint16_t>(~(1u << (3 * b + i / 9)));
    s.dirty |= touched;
    return true;
}

// Prunes every digit-band that changed until none does; places rows left with one cell.
inline bool BandPass(State& s) {
    while (s.dirty) {
        const int x = Ctz(s.dirty);
        s.dirty &= s.dirty - 1;
        uint32_t m = s.cand[x];
        if (m == s.seen[x]) continue;
        const int b = x / 9, d = x % 9;
        uint32_t r0 = kT.rows[m & 511], r1 = kT.rows[(m >> 9) & 511], r2 = kT.rows[m >> 18];
        const uint32_t live = (r0 & 7) | ((r1 & 7) << 3) | ((r2 & 7) << 6);
        const uint32_t keep = kT.match[live];
        if (!keep) return false;
        if (keep != live) {
            m &= kT.expand[keep];
            s.cand[x] = m;
            r0 = kT.rows[m & 511], r1 = kT.rows[(m >> 9) & 511], r2 = kT.rows[m >> 18];
        }
        s.seen[x] = m;
        // A placement below changes this band again and marks it dirty, so stale row values
        // are looked at once more; a stale single that no longer holds fails in Place.
        const uint32_t singles =
            ((s.openRows[d] >> (3 * b)) & 7) & ((r0 > 7) | ((r1 > 7) << 1) | ((r2 > 7) << 2));
        if (singles) {
            if ((singles & 1) && !Place(s, d, b, static_cast<int>(r0 >> 3) - 1)) return false;
            if ((singles & 2) && !Place(s, d, b, 8 + static_cast<int>(r1 >> 3))) return false;
            if ((singles & 4) && !Place(s, d, b, 17 + static_cast<int>(r2 >> 3))) return false;
        }
    }
    return true;
}

// Places cells with a single candidate. Returns -1 on a cell without candidates, else whether
// anything was placed. Leaves the two-candidate cells in s.pairs for the branching.
inline int NakedPass(State& s) {
    int placed = 0;
    for (int b = 0; b < 3; ++b) {
        uint32_t a1 = 0, a2 = 0, a3 = 0;  // cells with at least one, two, three candidates
        for (int d = 0; d < 9; ++d) {
            const uint32_t m = s.cand[b * 9 + d];
            a3 |= a2 & m;
            a2 |= a1 & m;
            a1 |= m;
        }
        if (a1 != kBandFull) return -1;
        s.pairs[b] = a2 & ~a3;
        uint32_t singles = ~a2 & ~s.solved[b] & kBandFull;
        while (singles) {
            const int i = Ctz(singles);
            singles &= singles - 1;
            int d = 0;
            while (d < 9 && !(s.cand[b * 9 + d] & (1u << i))) ++d;
            if (d == 9 || !Place(s, d, b, i)) return -1;
            placed = 1;
        }
    }
    return placed;
}

// The same permutation rule across bands: within a stack a digit sits once in each column and
// once in each box, so a (band, column) triad on no band-to-column matching is dropped. Then
// places digits left with one cell in a column. Returns -1 on a contradiction, else whether
// anything changed.
inline int ColumnPass(State& s) {
    int changed = 0;
    for (int d = 0; d < 9; ++d) {
        uint32_t* m[3] = {&s.cand[d], &s.cand[9 + d], &s.cand[18 + d]};
        if (*m[0] == s.colSeen[d] && *m[1] == s.colSeen[9 + d] && *m[2] == s.colSeen[18 + d])
            continue;
        uint32_t cols[3];
        for (int b = 0; b < 3; ++b) cols[b] = (*m[b] | (*m[b] >> 9) | (*m[b] >> 18)) & 511;
        uint32_t keepCols[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const uint32_t live = ((cols[0] >> (3 * k)) & 7) | (((cols[1] >> (3 * k)) & 7) << 3) |
                                  (((cols[2] >> (3 * k)) & 7) << 6);
            const uint32_t keep = kT.match[live];
            if (!keep) return -1;
            for (int b = 0; b < 3; ++b) keepCols[b] |= ((keep >> (3 * b)) & 7) << (3 * k);
        }
        for (int b = 0; b < 3; ++b) {
            if (keepCols[b] != cols[b]) {
                *m[b] &= keepCols[b] * 0x40201u;
                s.dirty |= 1u << (b * 9 + d);
                cols[b] = keepCols[b];
                changed = 1;
            }
        }
        const uint32_t once = (cols[0] ^ cols[1] ^ cols[2]) & ~(cols[0] & cols[1] & cols[2]);
        for (int b = 0; b < 3; ++b) s.colSeen[b * 9 + d] = *m[b];
        if (!once) continue;
        for (int b = 0; b < 3; ++b) {
            uint32_t only = once & cols[b];
            if (!only) continue;
            const uint32_t r0 = *m[b] & 511, r1 = (*m[b] >> 9) & 511, r2 = *m[b] >> 18;
            only &= ~((r0 & r1) | (r0 & r2) | (r1 & r2));
            uint32_t cells = *m[b] & (only * 0x40201u) & ~s.solved[b];
            while (cells) {
                const int i = Ctz(cells);
                cells &= cells - 1;
                if (!Place(s, d, b, i)) return -1;
                changed = 1;
            }
        }
    }
    return changed;
}

inline bool AllSolved(const State& s) {
    return (s.solved[0] & s.solved[1] & s.solved[2]) == kBandFull;
}

bool Propagate(State& s) {
    for (;;) {
        if (!BandPass(s)) return false;
        if (AllSolved(s)) return true;
        const int naked = NakedPass(s);
        if (naked < 0) return false;
        if (naked) continue;
        const int hidden = ColumnPass(s);
        if (hidden < 0) return false;
        if (hidden) continue;
        return true;
    }
}

Grid Extract(const State& s) {
    Grid g;
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (uint32_t m = s.cand[b * 9 + d]; m; m &= m - 1)
                g[27 * b + Ctz(m)] = static_cast<uint8_t>(d + 1);
    return g;
}

// The unsolved cell to branch on: among the two-candidate cells the one whose digits have the
// most candidates among its peers (its guess settles the most), else a cell with the fewest
// candidates. Returns band * 27 + index.
int ChooseCell(const State& s) {
    int best = -1, bestScore = -1;
    for (int b = 0; b < 3; ++b) {
        for (uint32_t p = s.pairs[b]; p; p &= p - 1) {
            const int i = Ctz(p);
            uint32_t digits = 0;
            for (int d = 0; d < 9; ++d) digits |= ((s.cand[b * 9 + d] >> i) & 1u) << d;
            int score = 0;
            for (int k = 0; k < 2; ++k, digits &= digits - 1) {
                const int d = Ctz(digits);
                for (int o = 0; o < 3; ++o) {
                    const uint32_t near = o == b ? kT.peers[i] : kT.column[i];
                    score += __builtin_popcount(s.cand[o * 9 + d] & ~s.solved[o] & near);
                }
            }
            if (score > bestScore) {
                bestScore = score;
                best = 27 * b + i;
            }
        }
    }
    if (best >= 0) return best;
    int bestCount = 10;
    for (int b = 0; b < 3; ++b) {
        for (uint32_t open = ~s.solved[b] & kBandFull; open; open &= open - 1) {
            const int i = Ctz(open);
            int n = 0;
            for (int d = 0; d < 9; ++d) n += (s.cand[b * 9 + d] >> i) & 1;
            if (n < bestCount) {
                bestCount = n;
                best = 27 * b + i;
            }
        }
    }
    return best;
}

struct Search {
    int limit = 1;
    int count = 0;
    Grid solution;
    std::mt19937_64* rng = nullptr;  // branch order shuffled when set

    void Run(State& s) {
        if (!Propagate(s)) return;
        if (AllSolved(s)) {
            if (count++ == 0) solution = Extract(s);
            return;
        }
        const int cell = ChooseCell(s);
        const int b = cell / 27, i = cell % 27;
        int digits[9], n = 0;
        for (int d = 0; d < 9; ++d)
            if (s.cand[b * 9 + d] & (1u << i)) digits[n++] = d;
        if (rng) std::shuffle(digits, digits + n, *rng);
        for (int k = 0; k < n && count < limit; ++k) {
            if (k == n - 1) {
                if (Place(s, digits[k], b, i)) Run(s);
            } else {
                State t = s;
                if (Place(t, digits[k], b, i)) Run(t);
            }
        }
    }
};

// The state of puzzle's givens; false when two givens clash.
bool Start(const Grid& puzzle, State& s) {
    std::fill(std::begin(s.cand), std::end(s.cand), kBandFull);
    std::fill(std::begin(s.seen), std::end(s.seen), 0u);
    std::fill(std::begin(s.colSeen), std::end(s.colSeen), 0u);
    std::fill(std::begin(s.solved), std::end(s.solved), 0u);
    std::fill(std::begin(s.pairs), std::end(s.pairs), 0u);
    std::fill(std::begin(s.openRows), std::end(s.openRows), uint16_t{0x1FF});
    s.dirty = kBandFull;
    for (int c = 0; c < 81; ++c) {
        const int v = puzzle[c];
        if (v < 0 || v > 9) return false;
        if (v && !Place(s, v - 1, c / 27, c % 27)) return false;
    }
    return true;
}

}  // namespace

Solver::Result Solver::Count(const Grid& puzzle, int limit) {
    Search search;
    search.limit = std::max(limit, 1);
    State s;
    if (Start(puzzle, s)) search.Run(s);
    return {search.count, search.solution};
}

bool Solver::HasSolutionAvoiding(const Grid& puzzle, int cell, int digit) {
    Search search;
    State s;
    if (!Start(puzzle, s)) return false;
    s.cand[(cell / 27) * 9 + digit - 1] &= ~(1u << (cell % 27));
    s.dirty |= 1u << ((cell / 27) * 9 + digit - 1);
    search.Run(s);
    return search.count > 0;
}

Solver::Result Solver::RandomSolution(const Grid& puzzle, std::mt19937_64& rng) {
    Search search;
    search.rng = &rng;
    State s;
    if (Start(puzzle, s)) search.Run(s);
    return {search.count, search.solution};
}
