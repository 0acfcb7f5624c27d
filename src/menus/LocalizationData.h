// The contents of one localisation file: {"items":[{"key":"...","value":"..."}, ...]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/LocalizationItem.h"

struct LocalizationData {
    std::vector<LocalizationItem> items;  // in file order
};

// Reads the file's text. Empty when it is not JSON of that shape (every item an object with
// string members "key" and "value"); other members are ignored.
std::optional<LocalizationData> LocalizationDataFromJson(std::string_view text);
