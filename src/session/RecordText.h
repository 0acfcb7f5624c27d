// Shared steps of reading a record from text: the cheap checks that run before the JSON parser
// (size, ASCII, nesting depth), the parse itself, and typed member reads with messages that
// say which member is wrong. Used only by the record readers in this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "session/DataBlock.h"

namespace record_text {

inline constexpr size_t kMaxBytes = 1 << 20;  // 1 MiB; a level of 81 cells is about 9 KB
inline constexpr int kMaxDepth = 8;           // a DataGame nests 4 deep: { [ { [

// Checks the text and parses it into `out`. Returns false with `error` set when the text is
// too long, holds a non-ASCII byte, nests deeper than kMaxDepth, is not JSON, or is not an
// object at the top.
bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error);

// Typed member reads of an object. `where` names the object in messages ("DataBlock",
// "DataGame.blocks[3]"). Each returns false with `error` set when the member is missing or
// has the wrong type or range.
bool ReadInt32(const nlohmann::json& obj, const char* name, const std::string& where, int32_t& out,
               std::string& error);
bool ReadBool(const nlohmann::json& obj, const char* name, const std::string& where, bool& out,
              std::string& error);

// One cell from its JSON object. Members other than the four of a cell are ignored.
bool ReadDataBlock(const nlohmann::json& obj, const std::string& where, DataBlock& out,
                   std::string& error);

}  // namespace record_text
