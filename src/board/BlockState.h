// The contents of one cell before a move, kept in an undo step.
#pragma once

#include <array>
#include <cstdint>

struct BlockState {
    int32_t index = 0;                // position in the board, 0-80
    int32_t value = 0;                // the digit before the move
    std::array<bool, 9> hintValue{};  // a copy of the notes before the move
};
