#include "session/DataGame.h"

#include <algorithm>

#include "session/RecordText.h"

std::string ToJson(const DataGame& game) {
    // A cell of single digits is at most 102 characters (given, no notes); reserving for
    // that avoids regrowing the string.
    std::string out;
    out.reserve(13 + game.blocks.size() * 103);
    out.append("{\"blocks\":[");
    for (size_t i = 0; i < game.blocks.size(); ++i) {
        if (i) out.push_back(',');
        AppendJson(out, game.blocks[i]);
    }
    out.append("]}");
    return out;
}

RecordResult<DataGame> DataGameFromJson(std::string_view text) {
    using Result = RecordResult<DataGame>;
    nlohmann::json doc;
    std::string error;
    if (!record_text::ParseObject(text, doc, error)) return Result::Error("DataGame: " + error);
    auto blocks = doc.find("blocks");
    if (blocks == doc.end()) return Result::Error("DataGame has no member \"blocks\"");
    if (!blocks->is_array()) return Result::Error("DataGame.blocks is not an array");

    DataGame game;
    game.blocks.resize(blocks->size());
    for (size_t i = 0; i < blocks->size(); ++i) {
        const std::string where = "DataGame.blocks[" + std::to_string(i) + "]";
        if (!record_text::ReadDataBlock((*blocks)[i], where, game.blocks[i], error))
            return Result::Error(error);
    }
    return game;
}

game::Board BoardOf(const DataGame& game, const game::Board& base) {
    game::Board board = base;
    const size_t n = std::min<size_t>(game.blocks.size(), 81);
    for (size_t i = 0; i < n; ++i) board = board.With(static_cast<int>(i), CellOf(game.blocks[i]));
    return board;
}

DataGame RecordOf(const game::Board& board) {
    DataGame game;
    game.blocks.reserve(81);
    for (const game::Cell& c : board.cells()) game.blocks.push_back(RecordOf(c));
    return game;
}
