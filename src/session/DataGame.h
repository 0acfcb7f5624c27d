// The record of a whole board: a level file, the saved game, a generated level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/DataBlock.h"
#include "session/RecordError.h"

struct DataGame {
    std::vector<DataBlock> blocks;  // board order; 81 in a level file or a saved game
    friend bool operator==(const DataGame&, const DataGame&) = default;
};

// The text form: {"blocks":[cell,cell,...]} with no white space; {"blocks":[]} when empty.
std::string ToJson(const DataGame& game);
// Reads the text form; tolerates white space, members in another order and unknown members.
// Any number of cells is accepted here; loading a level decides what too few means.
RecordResult<DataGame> DataGameFromJson(std::string_view text);

// The record's cells written over `base` in board order: a record of fewer than 81 cells leaves
// the others as they were, and cells past the 81st are ignored.
game::Board BoardOf(const DataGame& game, const game::Board& base = game::Board{});
DataGame RecordOf(const game::Board& board);
