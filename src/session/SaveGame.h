// The record that keeps the rewarded-video counter across runs ("dataSave").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/RecordError.h"

struct SaveGame {
    int32_t RewardCount = 0;
    friend bool operator==(const SaveGame&, const SaveGame&) = default;
};

std::string ToJson(const SaveGame& save);  // {"RewardCount":3}
// Reads the text form; tolerates white space and unknown members.
RecordResult<SaveGame> SaveGameFromJson(std::string_view text);
