// A set of board cells as an 81-bit mask (bit i = cell i), for the grader's per-digit
// candidate maps and the fixed house and peer tables.
#pragma once

#include <cstdint>

struct Bits81 {
    uint64_t lo = 0;  // cells 0-63
    uint64_t hi = 0;  // cells 64-80 in bits 0-16

    static constexpr uint64_t kHiMask = (uint64_t{1} << 17) - 1;

    static constexpr Bits81 Cell(int c) {
        return c < 64 ? Bits81{uint64_t{1} << c, 0} : Bits81{0, uint64_t{1} << (c - 64)};
    }
    static constexpr Bits81 All() { return {~uint64_t{0}, kHiMask}; }

    constexpr bool Has(int c) const { return c < 64 ? (lo >> c) & 1 : (hi >> (c - 64)) & 1; }
    constexpr void Set(int c) { *this = *this | Cell(c); }
    constexpr void Clear(int c) { *this = *this & ~Cell(c); }
    constexpr bool Any() const { return (lo | hi) != 0; }
    constexpr bool None() const { return (lo | hi) == 0; }
    constexpr int Count() const { return __builtin_popcountll(lo) + __builtin_popcountll(hi); }
    constexpr int First() const { return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(hi); }
    // Removes and returns the lowest cell; the set must not be empty.
    constexpr int PopFirst() {
        if (lo) {
            const int c = __builtin_ctzll(lo);
            lo &= lo - 1;
            return c;
        }
        const int c = 64 + __builtin_ctzll(hi);
        hi &= hi - 1;
        return c;
    }

    friend constexpr Bits81 operator&(Bits81 a, Bits81 b) { return {a.lo & b.lo, a.hi & b.hi}; }
    friend constexpr Bits81 operator|(Bits81 a, Bits81 b) { return {a.lo | b.lo, a.hi | b.hi}; }
    friend constexpr Bits81 operator^(Bits81 a, Bits81 b) { return {a.lo ^ b.lo, a.hi ^ b.hi}; }
    friend constexpr Bits81 operator~(Bits81 a) { return {~a.lo, ~a.hi & kHiMask}; }
    constexpr Bits81& operator&=(Bits81 b) { return *this = *this & b; }
    constexpr Bits81& operator|=(Bits81 b) { return *this = *this | b; }
    friend constexpr bool operator==(Bits81, Bits81) = default;
};
