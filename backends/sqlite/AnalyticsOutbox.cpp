/*
 * Queues reports in a SQLite table and bounds them by count and by bytes. Put stamps a report,
 * inserts it and drops from the old end; Oldest reads without deleting, so a report stays until
 * Remove, Clear or a limit takes it out. The two totals are read from the table at opening and
 * then adjusted with each change, which spares a scan per Put. One mutex guards them and is not
 * recursive, so DropOldest relies on its caller's lock.
 */
#include "backends/sqlite/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <chrono>

#include "backends/sqlite/SqliteShared.h"
#include "platform/ILog.h"

namespace {

using sqlite_shared::Statement;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_outbox ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"  // order of making; never reused
    " id TEXT NOT NULL UNIQUE,"
    " time_ms INTEGER NOT NULL,"
    " body TEXT NOT NULL)";

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(ILog* log, Limits limits, NowMs now)
    : log_(log),
      limits_(limits),
      now_(now ? std::move(now) : NowMs(SystemNowMs)),
      random_(std::random_device{}()) {}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& path, ILog* log,
                                                       Limits limits, NowMs now) {
    std::unique_ptr<AnalyticsOutbox> box(new AnalyticsOutbox(log, limits, std::move(now)));
    box->persistent_ = box->OpenDb(path.string());
    if (!box->persistent_) {
        box->Log("analytics outbox: cannot open " + path.string() +
                 "; reports are kept in memory for this run only");
        box->OpenDb(":memory:");
    }
    return box;
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(db_);
}

// Runs before the outbox is handed out, so it takes no lock. A second call, after a failed first,
// closes the connection that one may have left; closing null does nothing.
bool AnalyticsOutbox::OpenDb(const std::string& name) {
    sqlite3_close(db_);
    db_ = sqlite_shared::OpenShared(name, kSchema);
    bool ok = db_ != nullptr;
    // The length of TEXT counts characters, that of a BLOB bytes: the cast makes the totals agree
    // with body.size(), where an é in UTF-8 counts 2. The sum over no rows is NULL, hence
    // coalesce.
    Statement totals(db_,
                     "SELECT count(*), coalesce(sum(length(CAST(body AS BLOB))), 0) "
                     "FROM analytics_outbox");
    ok = ok && totals.Step() == SQLITE_ROW;
    if (ok) {
        count_ = static_cast<size_t>(sqlite3_column_int64(totals.get(), 0));
        bytes_ = static_cast<size_t>(sqlite3_column_int64(totals.get(), 1));
    }
    return ok;
}

void AnalyticsOutbox::Put(const AnalyticsEvent& event) {
    std::lock_guard lock(mutex_);
    const int64_t time = now_();
    const std::string id = reports::NewId(random_);
    const std::string body = reports::Text(event, id, time);
    // Once stored, such a report would make DropOldest delete the older rows and then the report
    // itself.
    if (body.size() > limits_.maxBytes) {
        Log("analytics outbox: a report of " + std::to_string(body.size()) +
            " bytes is over the outbox's size and is dropped");
        return;
    }
    Statement insert(db_, "INSERT INTO analytics_outbox (id, time_ms, body) VALUES (?, ?, ?)");
    insert.Text(1, id);
    insert.Int(2, time);
    insert.Text(3, body);
    if (insert.Step() != SQLITE_DONE) {
        if (!writeFailed_)
            Log(std::string("analytics outbox: cannot store a report: ") + sqlite3_errmsg(db_));
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
    ++count_;
    bytes_ += body.size();
    DropOldest();
}

// With maxBytes 100 and rows of 40 and 50 bytes, a new one of 30 makes 120: the 40 goes, 80 are
// left and the loop ends. A failed step breaks out, since the totals would not fall and the loop
// would go on.
void AnalyticsOutbox::DropOldest() {
    while (count_ > limits_.maxEvents || bytes_ > limits_.maxBytes) {
        Statement oldest(db_,
                         "SELECT seq, length(CAST(body AS BLOB)) FROM analytics_outbox "
                         "ORDER BY seq LIMIT 1");
        if (oldest.Step() != SQLITE_ROW) break;
        const int64_t seq = sqlite3_column_int64(oldest.get(), 0);
        const auto size = static_cast<size_t>(sqlite3_column_int64(oldest.get(), 1));
        Statement del(db_, "DELETE FROM analytics_outbox WHERE seq = ?");
        del.Int(1, seq);
        if (del.Step() != SQLITE_DONE) break;
        --count_;
        // The total is unsigned: a plain subtraction could wrap to a huge number and empty the
        // table.
        bytes_ -= size < bytes_ ? size : bytes_;
    }
}

std::vector<AnalyticsOutbox::Stored> AnalyticsOutbox::Oldest(size_t max) const {
    std::lock_guard lock(mutex_);
    std::vector<Stored> out;
    // Ordered by seq rather than time_ms, since the system clock can be set back.
    Statement select(db_, "SELECT id, body FROM analytics_outbox ORDER BY seq LIMIT ?");
    select.Int(1, static_cast<int64_t>(max));
    while (select.Step() == SQLITE_ROW) out.push_back({select.ColumnText(0), select.ColumnText(1)});
    return out;
}

void AnalyticsOutbox::Remove(const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& id : ids) {
        // The size must be read before the row is gone. An id listed twice finds no row the second
        // time, so the totals fall once.
        Statement size(db_, "SELECT length(CAST(body AS BLOB)) FROM analytics_outbox WHERE id = ?");
        size.Text(1, id);
        if (size.Step() != SQLITE_ROW) continue;  // dropped or cleared meanwhile
        const auto bytes = static_cast<size_t>(sqlite3_column_int64(size.get(), 0));
        Statement del(db_, "DELETE FROM analytics_outbox WHERE id = ?");
        del.Text(1, id);
        if (del.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1) {
            --count_;
            bytes_ -= bytes < bytes_ ? bytes : bytes_;
        }
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void AnalyticsOutbox::Clear() {
    std::lock_guard lock(mutex_);
    // The totals are zeroed only when the rows are gone; after a failure they still describe the
    // table.
    if (sqlite3_exec(db_, "DELETE FROM analytics_outbox", nullptr, nullptr, nullptr) == SQLITE_OK) {
        count_ = 0;
        bytes_ = 0;
    } else {
        Log(std::string("analytics outbox: cannot clear: ") + sqlite3_errmsg(db_));
    }
}

size_t AnalyticsOutbox::Count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

size_t AnalyticsOutbox::Bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void AnalyticsOutbox::Log(const std::string& line) const {
    if (log_) log_->Line(line);
}
