#include "backends/sqlite/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/fakes/RecordingLog.h"
#include "sqlite/FaultyVfs.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

struct SqliteSettingsStoreTest : testing::Test {
    fs::path dir;
    fs::path file;
    RecordingLog log;

    void SetUp() override {
        dir = TempPath("sqlite_store");
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override {
        faulty_vfs::readOnly = faulty_vfs::diskFull = false;
        faulty_vfs::refusedWriteLocks = 0;
        faulty_vfs::writeProtected = false;
        fs::remove_all(dir);
    }

    // What another connection reads in the file now: the value of `key`, or "absent".
    std::string InFile(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string out = "absent";
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return out;
    }

    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
};

TEST_F(SqliteSettingsStoreTest, ValuesAreKeptAcrossAReopen) {
    const std::string big(9000, 'x');
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        ASSERT_TRUE(store->persistent());
        store->SetInt("Hints", 3);
        store->SetInt("negative", -2147483647 - 1);
        store->SetFloat("GameTime", 75.5f);
        store->SetFloat("tiny", 1.1f);
        store->SetString("savedGame", big);
        store->SetString("empty", "");
        store->SetInt("replaced", 1);
        store->SetString("replaced", "now text");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->DeleteKey("never there");
    }
    auto store = SqliteSettingsStore::Open(file, &log);
    EXPECT_EQ(store->Get("Hints"), StoreValue{3});
    EXPECT_EQ(store->Get("negative"), StoreValue{-2147483647 - 1});
    EXPECT_EQ(store->Get("GameTime"), StoreValue{75.5f});
    EXPECT_EQ(store->Get("tiny"), StoreValue{1.1f});  // a float survives exactly
    EXPECT_EQ(store->GetString("savedGame"), big);
    EXPECT_EQ(store->Get("empty"), StoreValue{std::string()});
    EXPECT_EQ(store->Get("replaced"), StoreValue{std::string("now text")});
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteSettingsStoreTest, TypedReadsGiveTheDefaultForAbsentOrOtherTypes) {
    auto store = SqliteSettingsStore::Open(file, &log);
    store->SetInt("i", 7);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("i", -1), 7);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetInt("absent", -1), -1);
    EXPECT_EQ(store->GetFloat("f", 9), 0.5f);
    EXPECT_EQ(store->GetFloat("i", 9), 9);
    EXPECT_EQ(store->GetString("s", "d"), "text");
    EXPECT_EQ(store->GetString("i", "d"), "d");
}

TEST_F(SqliteSettingsStoreTest, KeysWithQuotesAndOddCharactersAreJustKeys) {
    const std::string keys[] = {"it's",    "say \"hi\"",  "'); DROP TABLE settings; --",
                                "a\nb\tc", "caf\xc3\xa9", std::string("nul\0inside", 10),
                                "",        "%_*?"};
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        int n = 0;
        for (const std::string& k : keys) store->SetInt(k, ++n);
    }
    auto store = SqliteSettingsStore::Open(file, &log);
    int n = 0;
    for (const std::string& k : keys) EXPECT_EQ(store->Get(k), StoreValue{++n}) << k;
    EXPECT_FALSE(store->HasKey("nul"));
    store->DeleteKey("'); DROP TABLE settings; --");
    EXPECT_FALSE(store->HasKey("'); DROP TABLE settings; --"));
    EXPECT_TRUE(store->HasKey("it's"));
}

TEST_F(SqliteSettingsStoreTest, AFileThatIsNotADatabaseIsSetAsideAndTheDefaultsComeBack) {
    std::ofstream(file, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
    std::ofstream(dir / "settings.db-wal", std::ios::binary) << "stale journal";
    auto store = SqliteSettingsStore::Open(file, &log);
    ASSERT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("Hints"));
    EXPECT_EQ(store->GetInt("Hints", 1), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("is damaged; moved it to " + file.string() + ".corrupt-"));

    // The file is kept for a look later; SQLite itself may already have dropped the journal.
    auto aside = SetAsideFiles();
    bool keptWhole = false;
    for (const fs::path& p : aside) keptWhole = keptWhole || fs::file_size(p) == 5014u;
    EXPECT_TRUE(keptWhole);
    store->SetInt("Hints", 4);
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(file, &log)->Get("Hints"), StoreValue{4});
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SqliteSettingsStoreTest, ATableDamagedInsideIsSetAsideWhileLoading) {
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }  // the last close folds the journal into the file
    ASSERT_FALSE(fs::exists(dir / "settings.db-wal"));
    {
        // Keep the header and the first page (the schema); spoil the table's pages.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        const std::string junk(4096 * 3, '\xff');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    auto store = SqliteSettingsStore::Open(file, &log);
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("key0"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("is damaged"));
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

// Past the wait for the lock, a write the file refuses is kept and goes with the next write.
TEST_F(SqliteSettingsStoreTest, AWriteRefusedUnderAnotherConnectionsLockIsWrittenWithTheNextOne) {
    auto store = SqliteSettingsStore::Open(file, &log);
    store->SetInt("before", 1);

    // Another connection holds the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("during", 2);
    store->SetString("savedGame", "{}");
    store->DeleteKey("before");
    EXPECT_EQ(store->GetInt("during"), 2);
    EXPECT_EQ(store->GetString("savedGame"), "{}");
    EXPECT_FALSE(store->HasKey("before"));
    EXPECT_TRUE(store->Unsaved());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], StartsWith("settings store: cannot write \"during\""));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->SetInt("after", 3);
    EXPECT_FALSE(store->Unsaved());
    EXPECT_THAT(log.lines.back(), HasSubstr("takes writes again"));
    store.reset();
    auto reopened = SqliteSettingsStore::Open(file, &log);
    EXPECT_EQ(reopened->GetInt("after"), 3);
    EXPECT_EQ(reopened->GetInt("during"), 2);
    EXPECT_EQ(reopened->GetString("savedGame"), "{}");
    EXPECT_FALSE(reopened->HasKey("before"));
}

// A new level's mode, board and clock go to the file together or not at all: a batch whose
// begin the lock refuses writes none of its keys (before, they went one by one, and the commit
// failed), and goes whole at the retry.
TEST_F(SqliteSettingsStoreTest, ABatchWhoseBeginTheLockRefusesIsKeptWholeAndRetriedWhole) {
    auto store = SqliteSettingsStore::Open(file, &log, faulty_vfs::Name(), 0);
    store->SetInt("GameMode", 1);
    store->SetString("savedGame", "{easy}");
    faulty_vfs::refusedWriteLocks = 1;  // the begin's try; the lock is free for the next
    store->BeginBatch();
    store->SetInt("GameMode", 3);
    store->SetString("savedGame", "{hard}");
    store->SetFloat("GameTime", 0);
    store->EndBatch();
    EXPECT_EQ(store->Trouble(), StoreTrouble::Busy);
    EXPECT_EQ(InFile("GameMode"), "1");
    EXPECT_EQ(InFile("savedGame"), "{easy}");
    EXPECT_EQ(InFile("GameTime"), "absent");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("database is locked"));

    store->Retry();
    EXPECT_EQ(store->Trouble(), StoreTrouble::None);
    EXPECT_EQ(InFile("GameMode"), "3");
    EXPECT_EQ(InFile("savedGame"), "{hard}");
    EXPECT_EQ(InFile("GameTime"), "0.0");
    EXPECT_THAT(log.lines.back(), HasSubstr("takes writes again; nothing was lost"));
}

// A refused write names its cause, is told to the game once per refusal after the file had
// caught up, and reaches the file at a retry once the file takes it, without another write.
TEST_F(SqliteSettingsStoreTest, ARefusedWriteNamesItsCauseAndReachesTheFileAtARetry) {
    struct Case {
        const char* name;
        StoreTrouble cause;
        const char* logged;
    } cases[] = {
        {"another connection's lock", StoreTrouble::Busy, "database is locked"},
        {"a full disk", StoreTrouble::Full, "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        log.lines.clear();
        auto store = SqliteSettingsStore::Open(file, &log, faulty_vfs::Name(), 0);
        int refusals = 0;
        store->onRefused = [&] { ++refusals; };
        store->SetInt("Hints", 1);
        sqlite3* other = nullptr;
        auto refuse = [&](bool on) {
            if (c.cause == StoreTrouble::Full) {
                faulty_vfs::diskFull = on;
            } else if (on) {
                sqlite3_open(file.c_str(), &other);
                sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            } else {
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            }
        };
        refuse(true);
        store->SetString("savedGame", "{digit}");
        store->SetInt("isGamePause", 1);
        store->Retry();
        EXPECT_EQ(store->Trouble(), c.cause);
        EXPECT_EQ(refusals, 1);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr(c.logged));
        refuse(false);
        store->Retry();
        EXPECT_EQ(store->Trouble(), StoreTrouble::None);
        EXPECT_EQ(InFile("savedGame"), "{digit}");
        EXPECT_EQ(InFile("isGamePause"), "1");
        refuse(true);
        store->SetInt("Hints", 0);
        EXPECT_EQ(refusals, 2);  // news again after the catch-up
        refuse(false);
    }
}

// After an unclean exit (the journal files left) in a folder that is read-only at the start,
// SQLite opens the file for reading only. The game plays on from it; once the file can be
// written the moves reach it, and what never could is named as lost, not as kept.
TEST_F(SqliteSettingsStoreTest, AFileOpenedForReadingOnlyIsOpenedForWritingOnceItCanBe) {
    const fs::path left = dir / "left";
    fs::create_directories(left);
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        store->SetInt("HighScoreEasy", 300);
        store->SetString("savedGame", "{before}");
        for (const char* suffix : {"", "-wal", "-shm"})  // as a kill would leave them
            fs::copy_file(file.string() + suffix, left / (std::string("settings.db") + suffix));
    }
    const fs::path copy = left / "settings.db";
    ASSERT_TRUE(fs::exists(left / "settings.db-wal"));
    faulty_vfs::writeProtected = true;
    auto store = SqliteSettingsStore::Open(copy, &log, faulty_vfs::Name(), 0);
    EXPECT_EQ(store->GetString("savedGame"), "{before}");
    store->SetString("savedGame", "{moved}");
    EXPECT_EQ(store->Trouble(), StoreTrouble::ReadOnly);
    faulty_vfs::writeProtected = false;
    store->Retry();
    EXPECT_EQ(store->Trouble(), StoreTrouble::None);
    store->SetInt("Hints", 4);
    store.reset();
    auto reopened = SqliteSettingsStore::Open(copy, &log);
    EXPECT_EQ(reopened->GetString("savedGame"), "{moved}");
    EXPECT_EQ(reopened->GetInt("Hints"), 4);
    EXPECT_EQ(reopened->GetInt("HighScoreEasy"), 300);
    reopened.reset();

    faulty_vfs::writeProtected = true;
    store = SqliteSettingsStore::Open(copy, &log, faulty_vfs::Name(), 0);
    store->SetInt("Hints", 5);
    log.lines.clear();
    store.reset();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("1 values could not be written to " + copy.string() +
                                        " and are lost: Hints"));
}

// The data folder deleted while the game runs: the next write notices, makes the folder and
// the store again with every value the game holds, and says so once.
TEST_F(SqliteSettingsStoreTest, AStoreWhoseFolderIsDeletedIsMadeAgainWithTheWholeGame) {
    file = dir / "data" / "settings.db";
    fs::create_directories(file.parent_path());
    auto store = SqliteSettingsStore::Open(file, &log);
    int recreated = 0;
    store->onRecreated = [&] { ++recreated; };
    store->SetInt("GameMode", 3);
    store->SetString("savedGame", "{before}");
    fs::remove_all(file.parent_path());
    store->SetString("savedGame", "{moved}");
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(store->Trouble(), StoreTrouble::None);
    EXPECT_EQ(InFile("savedGame"), "{moved}");
    EXPECT_EQ(InFile("GameMode"), "3");
    EXPECT_THAT(log.lines.at(0), HasSubstr("was deleted while the game ran"));
    store->SetInt("Hints", 2);
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(InFile("Hints"), "2");
}

// The running clock's seconds wait in memory for the next write, a Keep or the store's closing.
TEST_F(SqliteSettingsStoreTest, ALaterWriteReachesTheFileWithTheNextWriteKeepOrClose) {
    auto store = SqliteSettingsStore::Open(file, &log);
    auto onDisk = [&] { return SqliteSettingsStore::Open(file, &log)->GetFloat("GameTime", -1); };
    store->SetLater("GameTime", 5.0f);
    EXPECT_EQ(store->GetFloat("GameTime"), 5);
    EXPECT_FALSE(store->Unsaved());  // nothing the player would be told about
    EXPECT_EQ(onDisk(), -1);
    store->Keep();
    EXPECT_EQ(onDisk(), 5);
    store->SetLater("GameTime", 6.0f);
    store->SetInt("IsGamePause", 1);  // a pause takes the clock along
    EXPECT_EQ(onDisk(), 6);
    store->SetLater("GameTime", 7.0f);
    store.reset();
    EXPECT_EQ(onDisk(), 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteSettingsStoreTest, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
    auto store = SqliteSettingsStore::Open(dir / "missing" / "settings.db", &log);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->Unsaved());
    store->SetInt("Hints", 2);
    EXPECT_EQ(store->GetInt("Hints"), 2);
    ASSERT_GE(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("settings are kept for this run only"));
}

// A store in a folder that cannot be written is read, so the player goes on with the game and
// the best times; what is played meanwhile reaches the file once it can be written.
TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderIsPlayedOnFromAndWrittenOnceItCanBe) {
    SqliteSettingsStore::Open(file, &log)->SetInt("HighScoreEasy", 300);
    faulty_vfs::readOnly = true;
    auto store = SqliteSettingsStore::Open(file, &log, faulty_vfs::Name());
    EXPECT_EQ(store->GetInt("HighScoreEasy"), 300);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->Unsaved());
    EXPECT_THAT(log.lines.back(), HasSubstr("playing on from what it holds"));
    store->SetString("savedGame", "{moved}");
    EXPECT_EQ(store->GetString("savedGame"), "{moved}");

    faulty_vfs::readOnly = false;
    store->SetInt("Hints", 4);
    EXPECT_FALSE(store->Unsaved());
    store.reset();
    auto reopened = SqliteSettingsStore::Open(file, &log);
    EXPECT_EQ(reopened->GetInt("HighScoreEasy"), 300);
    EXPECT_EQ(reopened->GetString("savedGame"), "{moved}");
    EXPECT_EQ(reopened->GetInt("Hints"), 4);
}

// The disk fills during play: the moves are kept and written when space comes back, and a
// batch that met the full disk reaches the file whole.
TEST_F(SqliteSettingsStoreTest, MovesMadeWhileTheDiskIsFullAreWrittenWhenSpaceComesBack) {
    auto store = SqliteSettingsStore::Open(file, &log, faulty_vfs::Name());
    store->SetInt("GameMode", 1);
    faulty_vfs::diskFull = true;
    store->SetString("savedGame", "{move 1}");
    store->BeginBatch();
    store->SetInt("GameMode", 3);
    store->SetString("savedGame", "{new game}");
    store->EndBatch();
    EXPECT_TRUE(store->Unsaved());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("database or disk is full"));

    faulty_vfs::diskFull = false;
    store->SetInt("Hints", 2);
    EXPECT_FALSE(store->Unsaved());
    store.reset();
    auto reopened = SqliteSettingsStore::Open(file, &log);
    EXPECT_EQ(reopened->GetInt("GameMode"), 3);
    EXPECT_EQ(reopened->GetString("savedGame"), "{new game}");
    EXPECT_EQ(reopened->GetInt("Hints"), 2);
}

// A settings table of another shape (another program's file, an old layout) would refuse
// every read and write; it is set aside like a damaged file.
TEST_F(SqliteSettingsStoreTest, ASettingsTableOfAnotherShapeIsSetAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            db, "CREATE TABLE settings (name TEXT, v); INSERT INTO settings VALUES ('Hints', 3)",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(SetAsideFiles().size(), 1u);
        EXPECT_THAT(log.lines.at(0), HasSubstr("is damaged"));
        store->SetInt("Hints", 5);
    }
    EXPECT_EQ(SqliteSettingsStore::Open(file, &log)->GetInt("Hints"), 5);
}

}  // namespace
