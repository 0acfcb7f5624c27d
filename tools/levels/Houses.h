// The fixed geometry of the board: the 27 houses (rows 0-8, columns 9-17, boxes 18-26), the
// houses of each cell and the 20 peers of each cell, as compile-time tables.
#pragma once

#include <array>

#include "Bits81.h"

class Houses {
  public:
    static constexpr int Row(int cell) { return cell / 9; }
    static constexpr int Col(int cell) { return cell % 9; }
    static constexpr int Box(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

    // kCells[h] lists the nine cells of house h in reading order.
    static constexpr std::array<std::array<int, 9>, 27> kCells = [] {
        std::array<std::array<int, 9>, 27> t{};
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                t[i][j] = i * 9 + j;
                t[9 + i][j] = j * 9 + i;
                t[18 + i][j] = (i / 3) * 27 + (i % 3) * 3 + (j / 3) * 9 + j % 3;
            }
        return t;
    }();

    // kOf[cell] = {row house, column house, box house}.
    static constexpr std::array<std::array<int, 3>, 81> kOf = [] {
        std::array<std::array<int, 3>, 81> t{};
        for (int c = 0; c < 81; ++c) t[c] = {c / 9, 9 + c % 9, 18 + (c / 27) * 3 + (c % 9) / 3};
        return t;
    }();

    // kPeers[cell]: the 20 other cells sharing a row, column or box with it.
    static constexpr std::array<std::array<int, 20>, 81> kPeers = [] {
        std::array<std::array<int, 20>, 81> t{};
        for (int c = 0; c < 81; ++c) {
            int n = 0;
            const auto box = [](int x) { return (x / 27) * 3 + (x % 9) / 3; };
            for (int o = 0; o < 81; ++o)
                if (o != c && (o / 9 == c / 9 || o % 9 == c % 9 || box(o) == box(c))) t[c][n++] = o;
        }
        return t;
    }();

    static constexpr std::array<Bits81, 27> kHouseBits = [] {
        std::array<Bits81, 27> t{};
        for (int h = 0; h < 27; ++h)
            for (int c : kCells[h]) t[h].Set(c);
        return t;
    }();

    static constexpr std::array<Bits81, 81> kPeerBits = [] {
        std::array<Bits81, 81> t{};
        for (int c = 0; c < 81; ++c)
            for (int o : kPeers[c]) t[c].Set(o);
        return t;
    }();

    static constexpr bool SeeEachOther(int a, int b) {
        return a != b && (Row(a) == Row(b) || Col(a) == Col(b) || Box(a) == Box(b));
    }
};
