// Text resources held in a map from name to text, filled by the test.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/IResources.h"

class MemoryResources : public IResources {
  public:
    std::map<std::string, std::string, std::less<>> texts;  // "Easy/Level_0" -> its JSON

    void Add(std::string name, std::string text) { texts[std::move(name)] = std::move(text); }
    std::optional<std::string> LoadText(std::string_view name) const override {
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};
