// The settings store of the web build: the same keys and values as the desktop's, kept in the
// browser's IndexedDB. The page reads every entry before the game starts (a read in the game
// is a map look-up); every write is handed to IndexedDB at once, in its own transaction,
// committed before the next one, so a tab closed right after a move keeps it.
//
// When the browser keeps nothing (private mode, storage blocked, quota exceeded) the game
// plays on from memory and the player is told, once, that progress is not being kept.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/ISettingsStore.h"

class ILog;

class WebSettingsStore : public ISettingsStore {
  public:
    explicit WebSettingsStore(ILog* log) : log_(log) {}

    // Fills the mirror from what the page read before the game started; entries of an
    // unknown shape are set aside by the page and logged here.
    void LoadFromPage();

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<StoreValue> Get(const std::string& key) const override;
    void Set(const std::string& key, const StoreValue& value) override;
    void DeleteKey(const std::string& key) override;
    // Handed to the page with the next write or at Keep (the page going hidden keeps it).
    void SetLater(const std::string& key, const StoreValue& value) override;
    void Keep() override;

    // The browser could not keep a write, or has no storage at all: `why` is its reason. The
    // page keeps the writes it could not make and makes them with the next one it can.
    void Failed(const std::string& why);
    // The browser took the kept writes: nothing was lost, and a later failure is news again.
    void Recovered();
    bool failed() const { return failed_; }
    // Heard at the first failure, and at the first after each recovery.
    std::function<void(const std::string& why)> onFailure;

  private:
    void Put(const std::string& key, const StoreValue& value);
    std::map<std::string, StoreValue> values_;
    std::set<std::string> later_;  // written with SetLater, not yet handed to the page
    ILog* log_;
    bool failed_ = false;
};
