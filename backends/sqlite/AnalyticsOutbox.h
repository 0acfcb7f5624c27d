// The analytics outbox: the reports waiting to be sent, in their own table of the settings
// database, on a connection of their own. Each report gets a unique id and the time it was
// made; past 5,000 reports or 2 MiB of report text the oldest are dropped. The main thread
// puts, the sender's worker takes and removes; every call is safe from either thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/analytics/IAnalyticsOutbox.h"
#include "platform/analytics/Reports.h"

class ILog;
struct sqlite3;

class AnalyticsOutbox : public IAnalyticsOutbox {
  public:
    using Limits = OutboxLimits;
    using NowMs = std::function<int64_t()>;  // milliseconds since 1970 UTC

    // Opens (or creates) the outbox table in the database file at `path`. When the file cannot
    // be used, the outbox lives in memory for this run and says so in the log. `log` may be
    // null and must outlive the outbox; `now` defaults to the system clock.
    static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& path, ILog* log,
                                                 Limits limits = {}, NowMs now = {});
    ~AnalyticsOutbox() override;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void Put(const AnalyticsEvent& event) override;  // stamps, stores, then drops the oldest
    std::vector<Stored> Oldest(size_t max) const override;
    void Remove(const std::vector<std::string>& ids) override;
    void Clear() override;
    size_t Count() const override;
    size_t Bytes() const;
    bool persistent() const { return persistent_; }

  private:
    AnalyticsOutbox(ILog* log, Limits limits, NowMs now);
    bool OpenDb(const std::string& name);
    void DropOldest();  // with mutex_ held
    void Log(const std::string& line) const;

    ILog* log_;
    Limits limits_;
    NowMs now_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    size_t count_ = 0;  // rows and their text bytes, kept in step with the table
    size_t bytes_ = 0;
    std::mt19937_64 random_;
    bool writeFailed_ = false;  // so that a failing disk is logged once, not per report
};
