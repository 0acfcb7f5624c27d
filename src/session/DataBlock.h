// The record of one cell, as stored in level files and the saved game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DataBlock {
    int32_t num = 0;      // 0 empty, 1-9 a digit
    bool canEdit = true;  // false for a given cell
    int32_t andNum = 1;   // the solution digit
    std::array<bool, 9> hintNum{};  // notes: element d-1 for digit d
    friend bool operator==(const DataBlock&, const DataBlock&) = default;
};

std::string ToJson(const DataBlock& block);
void AppendJson(std::string& out, const DataBlock& block);  // appends ToJson(block)
