#include "session/DataBlock.h"

#include <charconv>

#include "session/RecordText.h"

namespace {

void AppendInt(std::string& out, int32_t v) {
    char buf[12];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;  // 12 bytes always hold a 32-bit integer
    out.append(buf, end);
}

void AppendBool(std::string& out, bool v) {
    out.append(v ? "true" : "false");
}

}  // namespace

// Written by appending, with no JSON library: the board is saved after every move.
void AppendJson(std::string& out, const DataBlock& block) {
    out.append("{\"num\":");
    AppendInt(out, block.num);
    out.append(",\"canEdit\":");
    AppendBool(out, block.canEdit);
    out.append(",\"andNum\":");
    AppendInt(out, block.andNum);
    out.append(",\"hintNum\":[");
    for (size_t i = 0; i < block.hintNum.size(); ++i) {
        if (i) out.push_back(',');
        AppendBool(out, block.hintNum[i]);
    }
    out.append("]}");
}

std::string ToJson(const DataBlock& block) {
    std::string out;
    out.reserve(112);
    AppendJson(out, block);
    return out;
}

RecordResult<DataBlock> DataBlockFromJson(std::string_view text) {
    nlohmann::json doc;
    std::string error;
    DataBlock block;
    if (!record_text::ParseObject(text, doc, error))
        return RecordResult<DataBlock>::Error("DataBlock: " + error);
    if (!record_text::ReadDataBlock(doc, "DataBlock", block, error))
        return RecordResult<DataBlock>::Error(error);
    return block;
}

game::Cell CellOf(const DataBlock& record) {
    game::Cell c;
    c.digit = record.num;
    c.given = !record.canEdit;
    c.solution = record.andNum;
    c.notes = record.hintNum;
    return c;
}

DataBlock RecordOf(const game::Cell& cell) {
    DataBlock r;
    r.num = cell.digit;
    r.canEdit = !cell.given;
    r.andNum = cell.solution;
    r.hintNum = cell.notes;
    return r;
}
