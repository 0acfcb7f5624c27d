// A board of 81 digits in board order (0 for an empty cell): the value every level tool passes
// around. Its line form and its solved-grid check are the board value's (game::Board).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Grid {
    std::array<uint8_t, 81> cells{};  // 0 empty, 1-9 a digit; cell i at row i / 9, column i % 9

    // Reads 81 characters of '1'-'9', '.' or '0'; anything else (or another length) is refused.
    static std::optional<Grid> FromLine(std::string_view line);
    std::string ToLine(char empty = '.') const;

    int Givens() const;                      // cells holding a digit
    bool IsComplete() const;                 // every cell holds a digit
    bool IsValidSolution() const;            // complete, and every row, column and box holds 1-9
    bool HasClash() const;                   // some digit repeats within a row, column or box
    bool Extends(const Grid& puzzle) const;  // holds every digit that puzzle holds, in its cell

    uint8_t operator[](int i) const { return cells[static_cast<size_t>(i)]; }
    uint8_t& operator[](int i) { return cells[static_cast<size_t>(i)]; }
    friend bool operator==(const Grid&, const Grid&) = default;
};
