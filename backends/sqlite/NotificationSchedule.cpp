/*
 * Stores repeating notifications and the clicks on them in two SQLite tables, which separate
 * processes can share through the file. LatestShowing names a showing by its due second; Claim
 * records such a second and tells whether the caller won it, and Unclaim takes it back. NoteClick
 * adds a click and TakeClicks empties the queue. The methods take no lock of their own: between
 * processes, the conditional UPDATE in Claim and the transaction in TakeClicks keep a showing or a
 * click from being taken twice.
 */
#include "backends/sqlite/NotificationSchedule.h"

#include <sqlite3.h>

#include "backends/sqlite/SqliteShared.h"
#include "platform/ILog.h"

namespace {

using sqlite_shared::Statement;

// IF NOT EXISTS leaves a table that is there untouched, so a column added here does not reach
// existing files. last_shown is NULL until the first Claim.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_schedule ("
    " id INTEGER PRIMARY KEY,"
    " first_trigger INTEGER NOT NULL,"  // wall-clock seconds of the first showing
    " interval INTEGER NOT NULL,"       // seconds between showings
    " title TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " badge INTEGER NOT NULL,"
    " last_shown INTEGER);"  // wall-clock seconds of the showing shown last
    // Clicks on notifications that `sudoku --remind` showed, for the game to hear.
    "CREATE TABLE IF NOT EXISTS notification_clicks ("
    " seq INTEGER PRIMARY KEY,"
    " id INTEGER NOT NULL)";

}  // namespace

std::unique_ptr<NotificationSchedule> NotificationSchedule::Open(const std::filesystem::path& path,
                                                                 ILog* log) {
    std::unique_ptr<NotificationSchedule> s(new NotificationSchedule(log));
    if (!s->OpenDb(path.string())) {
        s->Log("notifications: cannot open " + path.string() +
               "; the schedule is kept in memory for this run only");
        // Other processes cannot see this database, so claims and clicks then stay within this
        // connection.
        s->OpenDb(":memory:");
    }
    return s;
}

NotificationSchedule::~NotificationSchedule() {
    sqlite3_close(db_);
}

bool NotificationSchedule::OpenDb(const std::string& name) {
    sqlite3_close(db_);
    db_ = sqlite_shared::OpenShared(name, kSchema);
    return db_ != nullptr;
}

void NotificationSchedule::Replace(const RepeatingNotification& n) {
    // The upsert leaves last_shown alone, so scheduling the same id again does not bring back a
    // showing already claimed; replacing the whole row would reset it to NULL.
    Statement upsert(db_,
                     "INSERT INTO notification_schedule"
                     " (id, first_trigger, interval, title, body, badge) VALUES (?, ?, ?, ?, ?, ?)"
                     " ON CONFLICT(id) DO UPDATE SET first_trigger = excluded.first_trigger,"
                     " interval = excluded.interval, title = excluded.title,"
                     " body = excluded.body, badge = excluded.badge");
    upsert.Int(1, n.id);
    upsert.Int(2, n.firstTrigger.SecondsSinceEpoch());
    upsert.Int(3, n.intervalSeconds);
    upsert.Text(4, n.title);
    upsert.Text(5, n.text);
    upsert.Int(6, n.badgeNumber);
    if (upsert.Step() != SQLITE_DONE)
        Log(std::string("notifications: cannot keep the schedule: ") + sqlite3_errmsg(db_));
}

void NotificationSchedule::Cancel(int id) {
    // last_shown goes with the row: a Replace after this starts afresh, and an old showing can be
    // claimed again.
    Statement del(db_, "DELETE FROM notification_schedule WHERE id = ?");
    del.Int(1, id);
    del.Step();
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::All() const {
    std::vector<Entry> out;
    Statement select(db_,
                     "SELECT id, first_trigger, interval, title, body, badge, last_shown"
                     " FROM notification_schedule ORDER BY id");
    while (select.Step() == SQLITE_ROW) {
        Entry e;
        e.notification.id = static_cast<int>(select.ColumnInt(0));
        e.notification.firstTrigger = LocalDateTime::FromSecondsSinceEpoch(select.ColumnInt(1));
        e.notification.intervalSeconds = select.ColumnInt(2);
        e.notification.title = select.ColumnText(3);
        e.notification.text = select.ColumnText(4);
        e.notification.badgeNumber = static_cast<int>(select.ColumnInt(5));
        if (!select.ColumnNull(6)) e.lastShown = select.ColumnInt(6);
        out.push_back(std::move(e));
    }
    return out;
}

bool NotificationSchedule::Claim(int id, int64_t at) {
    // Test and mark are one statement, so of two processes claiming the same second one changes
    // the row and the other changes none. With last_shown 1000, a claim at 1000 or earlier fails
    // and one at 4600 succeeds.
    Statement claim(db_,
                    "UPDATE notification_schedule SET last_shown = ?"
                    " WHERE id = ? AND (last_shown IS NULL OR last_shown < ?)");
    claim.Int(1, at);
    claim.Int(2, id);
    claim.Int(3, at);
    return claim.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

void NotificationSchedule::Unclaim(int id, int64_t at, std::optional<int64_t> before) {
    // Matching on `at` keeps a later claim from being overwritten. `before` is the value to put
    // back, empty for NULL.
    Statement undo(
        db_, "UPDATE notification_schedule SET last_shown = ? WHERE id = ? AND last_shown = ?");
    if (before)
        undo.Int(1, *before);
    else
        sqlite3_bind_null(undo.get(), 1);
    undo.Int(2, id);
    undo.Int(3, at);
    undo.Step();
}

void NotificationSchedule::NoteClick(int id) {
    Statement insert(db_, "INSERT INTO notification_clicks (id) VALUES (?)");
    insert.Int(1, id);
    if (insert.Step() != SQLITE_DONE)
        Log(std::string("notifications: cannot keep a click for the game: ") + sqlite3_errmsg(db_));
}

std::vector<int> NotificationSchedule::TakeClicks() {
    std::vector<int> ids;
    // Read and deleted in one transaction, so that two games never both hear a click.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return ids;
    int64_t last = 0;
    {
        Statement select(db_, "SELECT seq, id FROM notification_clicks ORDER BY seq");
        while (select.Step() == SQLITE_ROW) {
            last = select.ColumnInt(0);
            ids.push_back(static_cast<int>(select.ColumnInt(1)));
        }
    }
    Statement del(db_, "DELETE FROM notification_clicks WHERE seq <= ?");
    del.Int(1, last);
    // A failed delete hands out no ids, and ROLLBACK keeps the clicks for a later call. An empty
    // queue also ends in ROLLBACK, with nothing to undo.
    if (del.Step() != SQLITE_DONE) ids.clear();
    sqlite3_exec(db_, ids.empty() ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    return ids;
}

std::optional<int64_t> NotificationSchedule::LatestShowing(int64_t first, int64_t interval,
                                                           int64_t now) {
    if (now < first) return std::nullopt;
    if (interval <= 0) return first;  // shown once
    // Integer division counts the whole intervals passed: first 1000, interval 300 and now 1750
    // give 750 / 300 = 2, so 1600. Earlier showings that were missed are passed over.
    return first + (now - first) / interval * interval;
}

void NotificationSchedule::Log(const std::string& line) const {
    if (log_) log_->Line(line);
}
