// One undo step: the prior contents of every cell one move changed, the cell the move was
// made on first, then the peers whose notes it cleared.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/BlockState.h"

struct State {
    std::vector<BlockState> blockStates;
    void AddBlockState(int32_t index, int32_t value, const std::array<bool, 9>& hintValue) {
        blockStates.push_back(BlockState{index, value, hintValue});
    }
};
