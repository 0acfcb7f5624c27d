// The settings store of the real game: one SQLite file in the data folder, with every value
// mirrored in memory. Reads are map look-ups; each write goes to the file at once
// (autocommit, WAL journal, synchronous=NORMAL), so closing the app never loses a move.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/ISettingsStore.h"

class ILog;
struct sqlite3;
struct sqlite3_stmt;

class SqliteSettingsStore : public ISettingsStore {
  public:
    // Opens or creates the store at `path`. A file that SQLite reports as corrupt or not a
    // database, or whose settings table has another shape, is renamed to
    // "<path>.corrupt-<unix time>" (with its -wal and -shm files) and a fresh store is started,
    // with one log line. A file that can be read but not written (a read-only folder, a full
    // disk) is read, so the game plays on from it. When no file can be opened at all, the store
    // works from memory. Never returns null. `log` may be null and must outlive the store;
    // `vfs` names the SQLite file layer (null: the system's).
    // `busyTimeoutMs` is how long a write waits for another connection's lock before it is
    // refused and kept for a retry.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& path, ILog* log,
                                                     const char* vfs = nullptr,
                                                     int busyTimeoutMs = 250);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<StoreValue> Get(const std::string& key) const override;
    // A write waits a moment for another connection's lock. One the file still refuses (disk
    // full, read-only, locked) is logged and kept: the value stays in the mirror and is written
    // again with the next write and at each Retry, until the file takes it. Repeats of a
    // failure are logged once.
    void Set(const std::string& key, const StoreValue& value) override;
    void DeleteKey(const std::string& key) override;
    // One transaction: the writes in between reach the file together at the outermost end.
    // A batch the file refuses, even at its begin, is kept whole and retried whole.
    void BeginBatch() override;
    void EndBatch() override;
    StoreTrouble Trouble() const override;
    void Retry() override;
    // Held back in memory until the next write, batch or Keep; the store's closing keeps it.
    void SetLater(const std::string& key, const StoreValue& value) override;
    void Keep() override;

    bool persistent() const { return db_ != nullptr; }  // the file takes writes

  private:
    SqliteSettingsStore(std::filesystem::path path, ILog* log, const char* vfs, int busyTimeoutMs)
        : path_(std::move(path)), log_(log), vfs_(vfs), busyTimeoutMs_(busyTimeoutMs) {}
    // Opens the file for writing; with `load` the mirror is loaded from it. An SQLite result
    // code; SQLITE_OK with db_ set.
    int OpenFile(bool load);
    int ReadOnly();  // loads the mirror from a file that cannot be written; leaves db_ null
    void CloseFile();
    void SetAside();            // renames the bad file and its journal files out of the way
    bool FileVanished() const;  // the open file is no longer at path_ (deleted, replaced)
    void Recreate();            // makes the folder and file again, with the whole mirror
    void Changed(const std::string& key);
    void Flush();                          // writes every unsaved key, all or none
    int WriteKey(const std::string& key);  // from the mirror; an SQLite result code
    void WriteFailed(const std::string& key, int code);
    void Log(const std::string& line) const;

    std::filesystem::path path_;
    ILog* log_;
    const char* vfs_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    unsigned long fileDevice_ = 0;  // the file db_ was opened on, to notice it vanish
    unsigned long fileInode_ = 0;
    bool wrongShape_ = false;  // the settings table is not this game's
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::unordered_map<std::string, StoreValue> mirror_;
    std::set<std::string> unsaved_;  // keys whose value in the mirror is not yet in the file
    std::set<std::string> later_;    // keys SetLater holds back from the file for now
    int lastFailure_ = 0;  // SQLite code of the last failed write or open; 0 after a success
    int batchDepth_ = 0;
};
