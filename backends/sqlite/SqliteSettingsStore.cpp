#include "backends/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <ctime>

#include "platform/ILog.h"

namespace {

// The type column: which alternative of StoreValue the value column holds.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

bool IsBadFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Binds a text by its length, so that keys may hold any bytes.
int BindText(sqlite3_stmt* stmt, int index, const std::string& s) {
    return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, index));
    const int size = sqlite3_column_bytes(stmt, index);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& path,
                                                               ILog* log, const char* vfs,
                                                               int busyTimeoutMs) {
    std::unique_ptr<SqliteSettingsStore> store(
        new SqliteSettingsStore(path, log, vfs, busyTimeoutMs));
    int code = store->OpenFile(true);
    if (IsBadFile(code) || store->wrongShape_) {
        store->SetAside();
        code = store->OpenFile(true);
    }
    store->lastFailure_ = code;
    if (code != SQLITE_OK && store->ReadOnly() == SQLITE_OK) {
        store->Log("settings store: cannot write " + path.string() + " (" + sqlite3_errstr(code) +
                   "); playing on from what it holds, and trying again");
        return store;
    }
    if (code != SQLITE_OK) {
        store->Log("settings store: cannot open " + path.string() + " (" + sqlite3_errstr(code) +
                   "); settings are kept for this run only");
        store->mirror_.clear();
    }
    return store;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Flush();  // a last try, with what SetLater held back
    if (!unsaved_.empty()) {
        std::string keys;
        for (const std::string& key : unsaved_) keys += (keys.empty() ? "" : ", ") + key;
        Log("settings store: " + std::to_string(unsaved_.size()) +
            " values could not be written to " + path_.string() + " and are lost: " + keys);
    }
    CloseFile();
}

namespace {

// Reads every row of the settings table into `out`; SQLITE_OK, or the code that stopped it.
// `wrongShape` tells a table that is not this game's (its columns differ).
int LoadRows(sqlite3* db, std::unordered_map<std::string, StoreValue>& out, bool* wrongShape) {
    sqlite3_stmt* select = nullptr;
    int code =
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr);
    if ((code & 0xff) == SQLITE_ERROR) *wrongShape = true;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        std::string key = ColumnText(select, 0);
        switch (static_cast<StoredType>(sqlite3_column_int(select, 1))) {
            case StoredType::Int:
                out[key] = static_cast<int>(sqlite3_column_int64(select, 2));
                break;
            case StoredType::Float:
                out[key] = static_cast<float>(sqlite3_column_double(select, 2));
                break;
            case StoredType::String:
                out[key] = ColumnText(select, 2);
                break;
            default:
                break;  // a type this game never writes: the key reads as absent
        }
    }
    if (code == SQLITE_DONE) code = SQLITE_OK;
    sqlite3_finalize(select);
    return code;
}

// The "file:" URI of a path, for the query parameter of a read-only open.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

int SqliteSettingsStore::OpenFile(bool load) {
    CloseFile();
    wrongShape_ = false;
    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
        // SQLite opens a file it may not write for reading only, without an error; such a
        // connection would refuse every write of the run, so it counts as a failure, and the
        // file is opened for writing again at a later try.
        if (sqlite3_db_readonly(db_, "main") == 1) code = SQLITE_READONLY;
    }
    // The journal mode is the first statement to read the file, so a file that is not a
    // database is found here; corruption inside the table shows while loading the mirror.
    if (code == SQLITE_OK) code = Exec(db_, "PRAGMA journal_mode=WAL");
    if (code == SQLITE_OK) code = Exec(db_, "PRAGMA synchronous=NORMAL");
    if (code == SQLITE_OK) code = Exec(db_, kSchema);
    if (code == SQLITE_OK && load) {
        mirror_.clear();
        code = LoadRows(db_, mirror_, &wrongShape_);
    }
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v3(
            db_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
            SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1,
                                  SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
    if ((code & 0xff) == SQLITE_ERROR && !delete_) wrongShape_ = true;
    if (code != SQLITE_OK) {
        CloseFile();
        if (load) mirror_.clear();
        return code;
    }
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        fileDevice_ = st.st_dev;
        fileInode_ = st.st_ino;
    }
    return code;
}

bool SqliteSettingsStore::FileVanished() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT;
    return st.st_dev != fileDevice_ || st.st_ino != fileInode_;
}

// The file (or its whole folder) was deleted while the game ran: writes would go into a file
// nobody can open again. The folder and the file are made again and take every value the game
// holds, not only the ones written since.
void SqliteSettingsStore::Recreate() {
    Log("settings store: " + path_.string() +
        " was deleted while the game ran; making it again with every value the game holds");
    CloseFile();
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    for (const auto& [key, value] : mirror_) unsaved_.insert(key);
    if (onRecreated) onRecreated();
}

int SqliteSettingsStore::ReadOnly() {
    CloseFile();
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return SQLITE_CANTOPEN;
    sqlite3* db = nullptr;
    std::unordered_map<std::string, StoreValue> rows;
    bool wrongShape = false;
    int code = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, vfs_);
    if (code == SQLITE_OK) code = LoadRows(db, rows, &wrongShape);
    // Without its -wal file (the game closed cleanly) the file holds everything; in a folder
    // where the shared-memory file cannot be made, it is then read as immutable.
    if (code != SQLITE_OK && !std::filesystem::exists(path_.string() + "-wal", ec)) {
        sqlite3_close_v2(db);
        db = nullptr;
        rows.clear();
        const std::string uri =
            FileUri(std::filesystem::absolute(path_, ec).string()) + "?immutable=1";
        code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs_);
        if (code == SQLITE_OK) code = LoadRows(db, rows, &wrongShape);
    }
    sqlite3_close_v2(db);
    if (code != SQLITE_OK) return code;
    mirror_ = std::move(rows);
    return SQLITE_OK;
}

void SqliteSettingsStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::SetAside() {
    const std::string base = path_.string();
    std::string aside =
        base + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    // Two bad files within one second keep both.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = base + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))) +
                "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(base + suffix, ignored))
            std::filesystem::rename(base + suffix, aside + suffix, ignored);
    }
    if (ec)
        Log("settings store: " + base + " is damaged and could not be moved aside (" +
            ec.message() + ")");
    else
        Log("settings store: " + base + " is damaged; moved it to " + aside +
            " and started a fresh store");
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return mirror_.count(key) != 0;
}

std::optional<StoreValue> SqliteSettingsStore::Get(const std::string& key) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettingsStore::Set(const std::string& key, const StoreValue& value) {
    mirror_[key] = value;
    Changed(key);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    mirror_.erase(key);
    Changed(key);
}

void SqliteSettingsStore::Changed(const std::string& key) {
    unsaved_.insert(key);
    if (batchDepth_ == 0) Flush();
}

void SqliteSettingsStore::SetLater(const std::string& key, const StoreValue& value) {
    mirror_[key] = value;
    later_.insert(key);
}

void SqliteSettingsStore::Keep() {
    if (!later_.empty() && batchDepth_ == 0) Flush();
}

void SqliteSettingsStore::BeginBatch() {
    ++batchDepth_;
}

void SqliteSettingsStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    Flush();
}

void SqliteSettingsStore::Flush() {
    unsaved_.insert(later_.begin(), later_.end());  // what was held back goes along
    later_.clear();
    if (unsaved_.empty()) return;
    if (db_ && FileVanished()) Recreate();
    // A file that could not be written (read-only, full, missing folder) is tried again.
    if (!db_) {
        const int code = OpenFile(false);
        if (code != SQLITE_OK) {
            WriteFailed(*unsaved_.begin(), code);
            return;
        }
    }
    // Several keys (a batch, or writes kept from a failure) go in one transaction: all or none.
    // A begin the lock refuses writes nothing, or the keys would go one by one.
    const bool many = unsaved_.size() > 1;
    int code = many ? Exec(db_, "BEGIN IMMEDIATE") : SQLITE_OK;
    std::string failed = *unsaved_.begin();
    for (auto key = unsaved_.begin(); code == SQLITE_OK && key != unsaved_.end(); ++key) {
        code = WriteKey(*key);
        if (code != SQLITE_OK) failed = *key;
    }
    if (many && code == SQLITE_OK) code = Exec(db_, "COMMIT");
    if (code != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        WriteFailed(failed, code);
        // A connection that may not write stays so; the next try opens the file anew.
        if ((code & 0xff) == SQLITE_READONLY) CloseFile();
        return;
    }
    unsaved_.clear();
    if (lastFailure_ != 0)
        Log("settings store: " + path_.string() + " takes writes again; nothing was lost");
    lastFailure_ = 0;
}

int SqliteSettingsStore::WriteKey(const std::string& key) {
    auto it = mirror_.find(key);
    sqlite3_stmt* stmt = it == mirror_.end() ? delete_ : upsert_;
    int code = BindText(stmt, 1, key);
    if (it != mirror_.end()) {
        const StoreValue& value = it->second;
        if (const int* i = std::get_if<int>(&value)) {
            if (code == SQLITE_OK)
                code = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            if (code == SQLITE_OK) code = sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            if (code == SQLITE_OK)
                code = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            if (code == SQLITE_OK) code = sqlite3_bind_double(stmt, 3, *f);
        } else {
            if (code == SQLITE_OK)
                code = sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            if (code == SQLITE_OK) code = BindText(stmt, 3, std::get<std::string>(value));
        }
    }
    if (code == SQLITE_OK) code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

void SqliteSettingsStore::WriteFailed(const std::string& key, int code) {
    const bool caughtUp = lastFailure_ == 0;  // the file held everything until now
    const bool news = code != lastFailure_;   // a repeat is not said again: the game may write
    lastFailure_ = code;                      // on every move
    if (news)
        Log("settings store: cannot write \"" + key + "\" to " + path_.string() + " (" +
            sqlite3_errstr(code) + "); the value is kept in memory and tried again shortly");
    if (caughtUp && onRefused) onRefused();
}

void SqliteSettingsStore::Retry() {
    Flush();
}

StoreTrouble SqliteSettingsStore::Trouble() const {
    if (db_ && unsaved_.empty()) return StoreTrouble::None;
    switch (lastFailure_ & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreTrouble::Busy;
        case SQLITE_FULL:
            return StoreTrouble::Full;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreTrouble::ReadOnly;
        default:
            return StoreTrouble::Other;
    }
}

void SqliteSettingsStore::Log(const std::string& line) const {
    if (log_) log_->Line(line);
}
