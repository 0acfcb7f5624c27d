// The record of one cell, as stored in level files and the saved game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Board.h"
#include "session/RecordError.h"

struct DataBlock {
    int32_t num = 0;                // 0 empty, 1-9 a digit
    bool canEdit = true;            // false for a given cell
    int32_t andNum = 1;             // the solution digit
    std::array<bool, 9> hintNum{};  // notes: element d-1 for digit d
    friend bool operator==(const DataBlock&, const DataBlock&) = default;
};

// The text form, e.g. {"num":7,"canEdit":false,"andNum":7,"hintNum":[false,...,false]}.
std::string ToJson(const DataBlock& block);
void AppendJson(std::string& out, const DataBlock& block);  // appends ToJson(block)
// Reads the text form; tolerates white space, members in another order and unknown members.
// A hintNum of fewer than nine flags is an error; flags past the ninth are ignored.
RecordResult<DataBlock> DataBlockFromJson(std::string_view text);

// The board's cell and the record, each way; the hint's mark is not part of the record.
game::Cell CellOf(const DataBlock& record);
DataBlock RecordOf(const game::Cell& cell);
