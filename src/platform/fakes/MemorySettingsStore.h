// A settings store that lives in memory only: for tests, and for a game whose data folder
// cannot be written.
#pragma once

#include <map>

#include "platform/ISettingsStore.h"

class MemorySettingsStore : public ISettingsStore {
  public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<StoreValue> Get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(const std::string& key, const StoreValue& value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }

    void Clear() { values_.clear(); }
    size_t size() const { return values_.size(); }
    const std::map<std::string, StoreValue>& values() const { return values_; }

  private:
    std::map<std::string, StoreValue> values_;
};
