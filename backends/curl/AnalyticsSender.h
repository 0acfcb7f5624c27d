// Sends the analytics outbox to the collector: batches of reports as one JSON document by HTTP
// POST on a worker thread of its own, so no frame ever waits on the network. It sends only
// while the player's consent is on and an endpoint is set; a batch leaves the outbox only when
// the collector has answered 2xx, so a report sent while offline goes out again later (the
// collector drops repeats by the report's id). Failures back off, doubling up to a limit.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/Reports.h"

class IAnalyticsOutbox;
class ILog;

class AnalyticsSender {
  public:
    using Millis = std::chrono::milliseconds;
    struct Options {
        std::string endpoint;    // http(s) address of the collector; "" sends nothing
        std::string apiKey;      // sent as a bearer token; never logged
        size_t batchSize = 100;  // reports per request
        int connectTimeoutMs = 3000;
        int totalTimeoutMs = 10000;  // per request
        Millis interval{30000};      // how often the worker looks at the outbox
        Millis minBackoff{5000};     // wait after the first failure, doubled per failure
        Millis maxBackoff{15 * 60 * 1000};
    };

    // Starts the worker. `outbox` must outlive the sender; `log` (may be null) is written only
    // from DrainLog, on the caller's thread. Consent starts off.
    AnalyticsSender(IAnalyticsOutbox& outbox, Options options, ILog* log);
    ~AnalyticsSender();  // stops the worker; a request in flight is abandoned
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    void SetConsent(bool on);
    // Asks the worker for one sending round now, whatever the back-off, and waits at most
    // `wait` for it. True when the round ran and emptied the outbox. Without consent or an
    // endpoint nothing is sent and it returns false at once.
    bool SendNow(Millis wait);
    // Writes the worker's log lines to the log; call on the thread that owns the log.
    void DrainLog();

    int failures() const;  // consecutive failed requests

    // Whether reports may go to `endpoint`: https, or plain http to this machine only (a local
    // collector, tests), with no user info; parsed as libcurl will parse it for the request.
    static bool EndpointAllowed(const std::string& endpoint);

  private:
    void Run();
    bool SendRound();  // every batch of the outbox; false at the first failure
    bool Post(const std::string& body, int* status, std::string* error);
    void Note(std::string line);  // queue a log line; with mutex_ held
    Millis Backoff();             // with mutex_ held

    IAnalyticsOutbox& outbox_;
    const Options options_;
    ILog* log_;
    bool allowed_;  // the endpoint is set and EndpointAllowed

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable roundDone_;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};  // stop_, readable by libcurl's progress callback
    bool consent_ = false;
    uint64_t roundsAsked_ = 0;  // SendNow requests, and the rounds finished since
    uint64_t roundsDone_ = 0;
    bool lastRoundEmptied_ = false;
    int failures_ = 0;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::vector<std::string> logLines_;
    std::mt19937 random_;
    std::thread worker_;  // last: started when everything else is in place
};
