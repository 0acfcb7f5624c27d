// Frame durations of a steady 60 frames per second in whole microseconds: 16666 or 16667,
// so that every 60 frames add up to exactly one second.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

constexpr Micros FrameDeltaAt60(uint64_t frameIndex) {
    return static_cast<Micros>((frameIndex + 1) * 1000000 / 60 - frameIndex * 1000000 / 60);
}
