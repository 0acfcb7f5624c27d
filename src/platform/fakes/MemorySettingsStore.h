// A settings store that lives in memory only: for tests, and for a game whose data folder
// cannot be written. Besides the values the game reads it keeps what a file would hold at
// each moment (`durable()`), so that tests can bring a game back from any point where the
// process might have been killed.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "platform/ISettingsStore.h"

class MemorySettingsStore : public ISettingsStore {
  public:
    using Values = std::map<std::string, StoreValue>;

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<StoreValue> Get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(const std::string& key, const StoreValue& value) override {
        values_[key] = value;
        Written(key);
    }
    void DeleteKey(const std::string& key) override {
        values_.erase(key);
        Written(key);
    }
    void BeginBatch() override { ++depth_; }
    void EndBatch() override {
        if (depth_ == 0 || --depth_ > 0) return;
        PersistLater();
        for (const std::string& key : batched_) Persist(key);
        batched_.clear();
        if (onDurable) onDurable();
    }
    void SetLater(const std::string& key, const StoreValue& value) override {
        values_[key] = value;
        later_.insert(key);
    }
    void Keep() override {
        if (later_.empty() || depth_ > 0) return;
        PersistLater();
        if (onDurable) onDurable();
    }

    void Clear() {
        values_.clear();
        durable_.clear();
    }
    size_t size() const { return values_.size(); }
    const Values& values() const { return values_; }
    const Values& durable() const { return durable_; }  // what a kill now would leave
    // Told after every change of durable(): each write outside a batch, each whole batch.
    std::function<void()> onDurable;

  private:
    void Written(const std::string& key) {
        if (depth_ > 0) {
            batched_.insert(key);
            return;
        }
        PersistLater();
        Persist(key);
        if (onDurable) onDurable();
    }
    void PersistLater() {
        for (const std::string& key : later_) Persist(key);
        later_.clear();
    }
    void Persist(const std::string& key) {
        auto it = values_.find(key);
        if (it == values_.end())
            durable_.erase(key);
        else
            durable_[key] = it->second;
    }

    Values values_;
    Values durable_;
    int depth_ = 0;
    std::set<std::string> batched_;
    std::set<std::string> later_;  // written with SetLater, not yet durable
};
