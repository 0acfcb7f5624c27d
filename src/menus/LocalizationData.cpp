#include "menus/LocalizationData.h"

#include <nlohmann/json.hpp>

std::optional<LocalizationData> LocalizationDataFromJson(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) return std::nullopt;
    LocalizationData data;
    data.items.reserve(items->size());
    for (const auto& item : *items) {
        if (!item.is_object()) return std::nullopt;
        auto key = item.find("key");
        auto value = item.find("value");
        if (key == item.end() || !key->is_string() || value == item.end() || !value->is_string())
            return std::nullopt;
        data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return data;
}
