/*
 * Answers reads from a map in memory and passes writes on to the page. Set and DeleteKey go out at
 * once and take along the values SetLater held back; Keep sends those alone. LoadFromPage fills
 * the map and must come before the first read that counts on stored values.
 */
#include "backends/web/WebSettingsStore.h"

#include <variant>

#include "backends/web/PageBridge.h"
#include "backends/web/PageText.h"
#include "platform/ILog.h"

// The page's half is the store of game.js: it read every entry before the game started
// (handed over one by one: key, type, value), and queues the writes.

void WebSettingsStore::LoadFromPage() {
    const int n = sudoku_store_count();
    for (int i = 0; i < n; ++i) {
        const std::string key = TakePageText(sudoku_store_key(i));
        switch (sudoku_store_type(i)) {
            // The type numbers are those Put sends: 0 for an int, 1 for a float, and 2 for a text,
            // which here also takes any other number.
            case 0:
                values_[key] = static_cast<int>(sudoku_store_number(i));
                break;
            case 1:
                values_[key] = static_cast<float>(sudoku_store_number(i));
                break;
            default:
                values_[key] = TakePageText(sudoku_store_text(i));
                break;
        }
    }
    sudoku_store_loaded();  // the page's copy is no longer needed
    const std::string problem = TakePageText(sudoku_store_problem());
    // Failed calls onFailure at once, so a handler must be set before LoadFromPage to hear of this
    // problem.
    if (!problem.empty()) Failed(problem);
}

std::optional<StoreValue> WebSettingsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void WebSettingsStore::Set(const std::string& key, const StoreValue& value) {
    values_[key] = value;
    // The new value supersedes a held one, so Keep must not send this key as well. After SetLater
    // of "a", a Set of "b" sends a, then b.
    later_.erase(key);
    Keep();
    Put(key, value);
}

void WebSettingsStore::SetLater(const std::string& key, const StoreValue& value) {
    values_[key] = value;
    // A set holds each key once, so several SetLater calls on one key lead to a single write of
    // the last value.
    later_.insert(key);
}

void WebSettingsStore::Keep() {
    for (const std::string& key : later_)
        if (auto it = values_.find(key); it != values_.end()) Put(key, it->second);
    later_.clear();
}

void WebSettingsStore::Put(const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value))
        sudoku_store_put(key.c_str(), 0, *i, 0, "");
    else if (const float* f = std::get_if<float>(&value))
        sudoku_store_put(key.c_str(), 1, 0, *f, "");
    else
        sudoku_store_put(key.c_str(), 2, 0, 0, std::get<std::string>(value).c_str());
}

void WebSettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Unmarked before Keep, so no held write of this key is left to follow its removal.
    later_.erase(key);
    Keep();
    sudoku_store_remove(key.c_str());
}

void WebSettingsStore::Recovered() {
    if (!failed_) return;
    failed_ = false;
    if (log_) log_->Line("settings store: the browser takes writes again; nothing was lost");
}

void WebSettingsStore::Failed(const std::string& why) {
    if (log_) log_->Line("settings store: progress is not being kept: " + why);
    // Every failure is logged, but onFailure is told only of the first until Recovered resets the
    // mark.
    if (failed_) return;
    failed_ = true;
    if (onFailure) onFailure(why);
}
