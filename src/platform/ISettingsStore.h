// The persistent key-value store of the player's settings and the running game.
// Values are typed: a key holds an int, a float or a string. Every write reaches the disk at
// once (but SetLater's); reads come from an in-memory mirror.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

using StoreValue = std::variant<int, float, std::string>;

// Why progress is not being kept, as far as the store can tell.
enum class StoreTrouble {
    None,      // every value the game wrote is in the file
    Busy,      // another program holds the file's lock; it goes with a later try
    Full,      // the disk is full
    ReadOnly,  // the file or its folder cannot be written
    Other,     // any other failure of the file
};

class ISettingsStore {
  public:
    virtual ~ISettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<StoreValue> Get(const std::string& key) const = 0;  // any type
    virtual void Set(const std::string& key, const StoreValue& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Writes between BeginBatch and EndBatch reach the disk together at EndBatch, or none of
    // them does: a kill in between brings back the values from before. Reads see every write
    // at once. Pairs nest; the outermost EndBatch writes. Keep a batch within one frame.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    // Progress is not being kept: the file cannot be written (a read-only folder, a full disk)
    // or values the game wrote are not in it yet. The store keeps them and tries again with
    // every write and at every Retry.
    bool Unsaved() const { return Trouble() != StoreTrouble::None; }
    virtual StoreTrouble Trouble() const { return StoreTrouble::None; }
    // Writes again what the file refused so far; the game calls it every few seconds while
    // Unsaved, so kept values reach the file without waiting for the next move.
    virtual void Retry() {}
    // Told when the file refuses a write, so the game can start retrying; may be empty.
    std::function<void()> onRefused;
    // Told when the store's file (or its folder) was deleted while the game ran and has been
    // made again with every value the game holds; may be empty.
    std::function<void()> onRecreated;

    // A write that may reach the disk a little later, for a value rewritten every second (the
    // running clock): reads see it at once; the disk gets it with the next write or batch, or
    // at Keep, so a kill loses at most what was written since. Not counted as Unsaved.
    virtual void SetLater(const std::string& key, const StoreValue& value) { Set(key, value); }
    virtual void Keep() {}  // writes what SetLater has held back

    // A batch for the scope of a block; `store` may be null.
    class Batch {
      public:
        explicit Batch(ISettingsStore* store) : store_(store) {
            if (store_) store_->BeginBatch();
        }
        ~Batch() {
            if (store_) store_->EndBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        ISettingsStore* store_;
    };

    // Typed reads give the default when the key is absent or holds another type.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int v) { Set(key, StoreValue{v}); }
    void SetFloat(const std::string& key, float v) { Set(key, StoreValue{v}); }
    void SetString(const std::string& key, const std::string& v) { Set(key, StoreValue{v}); }
};
