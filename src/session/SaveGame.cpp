#include "session/SaveGame.h"

#include <charconv>

#include "session/RecordText.h"

std::string ToJson(const SaveGame& save) {
    char buf[12];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, save.RewardCount);
    (void)ec;  // 12 bytes always hold a 32-bit integer
    std::string out = "{\"RewardCount\":";
    out.append(buf, end);
    out.push_back('}');
    return out;
}

RecordResult<SaveGame> SaveGameFromJson(std::string_view text) {
    nlohmann::json doc;
    std::string error;
    SaveGame save;
    if (!record_text::ParseObject(text, doc, error))
        return RecordResult<SaveGame>::Error("SaveGame: " + error);
    if (!record_text::ReadInt32(doc, "RewardCount", "SaveGame", save.RewardCount, error))
        return RecordResult<SaveGame>::Error(error);
    return save;
}
