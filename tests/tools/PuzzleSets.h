// Reading the shared puzzle sets (one puzzle a line, '#' comments) and the shipped packs in
// the tools' tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Grid.h"

namespace puzzle_sets {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The puzzles of a set in SUDOKU_SHARED_DATA; empty when the file is missing.
inline std::vector<Grid> Load(const std::string& name) {
    std::vector<Grid> out;
    std::istringstream lines(ReadFile(std::string(SUDOKU_SHARED_DATA) + "/" + name));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (auto g = Grid::FromLine(line.substr(0, 81))) out.push_back(*g);
    }
    return out;
}

// Every k-th puzzle, for the slower checks.
inline std::vector<Grid> Every(const std::vector<Grid>& all, size_t k) {
    std::vector<Grid> out;
    for (size_t i = 0; i < all.size(); i += k) out.push_back(all[i]);
    return out;
}

}  // namespace puzzle_sets
