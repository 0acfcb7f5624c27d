/*
 * Moves reports from the outbox to the collector on one worker thread. Run waits for the interval,
 * the back-off or a SendNow request, then SendRound posts batch after batch through Post and
 * removes those that are settled. mutex_ guards consent, the round counters, the failure state and
 * the queued log lines; it is released while the outbox is read and a request runs, so callers are
 * not held up by the network. DrainLog later writes the queued lines on its caller's thread.
 */
#include "backends/curl/AnalyticsSender.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "backends/curl/CurlLibrary.h"
#include "platform/ILog.h"
#include "platform/analytics/IAnalyticsOutbox.h"
#include "platform/analytics/Reports.h"

namespace {

// Must report every byte as taken: libcurl treats any other count as a write error and would fail
// a request the collector had accepted.
size_t Discard(char*, size_t size, size_t n, void*) {
    return size * n;  // the collector's answer is its status code; the body is not kept
}

// Ends a request in flight when the sender is being destroyed, so quitting the game never
// waits for a slow collector.
int AbortOnStop(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

AnalyticsSender::AnalyticsSender(IAnalyticsOutbox& outbox, Options options, ILog* log)
    : outbox_(outbox),
      options_(std::move(options)),
      log_(log),
      allowed_(!options_.endpoint.empty() && EndpointAllowed(options_.endpoint)),
      random_(std::random_device{}()) {
    // Note expects mutex_ held; here no lock is needed because the worker does not exist yet.
    if (!options_.endpoint.empty() && !allowed_)
        Note("analytics: the collector address is not https; nothing is sent");
    worker_ = std::thread([this] { Run(); });
}

AnalyticsSender::~AnalyticsSender() {
    {
        // Set under the lock so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_ = true;
    wake_.notify_all();
    // The worker uses the members, so it must have ended before they are destroyed.
    worker_.join();
}

void AnalyticsSender::SetConsent(bool on) {
    {
        std::lock_guard lock(mutex_);
        // SendRound reads this before each batch: turning consent off lets the request under way
        // finish but starts no further one.
        consent_ = on;
    }
    wake_.notify_all();
}

bool AnalyticsSender::SendNow(Millis wait) {
    std::unique_lock lock(mutex_);
    if (!consent_ || !allowed_) return false;
    // With 4 rounds asked and done, this call takes ticket 5 and waits until roundsDone_ reaches
    // 5. Calls that arrive before the worker wakes share one round. A time-out only ends the wait;
    // the round asked for still runs.
    const uint64_t ticket = ++roundsAsked_;
    wake_.notify_all();
    if (!roundDone_.wait_for(lock, wait, [&] { return roundsDone_ >= ticket || stop_; }))
        return false;
    return roundsDone_ >= ticket && lastRoundEmptied_;
}

void AnalyticsSender::DrainLog() {
    std::vector<std::string> lines;
    {
        // Only the swap holds the lock, so a slow log does not block the worker. Without a log the
        // lines are discarded.
        std::lock_guard lock(mutex_);
        lines.swap(logLines_);
    }
    if (log_)
        for (const auto& l : lines) log_->Line(l);
}

bool AnalyticsSender::EndpointAllowed(const std::string& endpoint) {
    // Parsed by libcurl, as the request will be: a text prefix let
    // "http://127.0.0.1:1@other-host/" through, which goes to other-host.
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib || endpoint.empty()) return false;
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(lib->url(), lib->urlCleanup);
    // With no flags set, libcurl guesses no scheme, so an address without one is refused here.
    if (!url || lib->urlSet(url.get(), CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK)
        return false;
    // A part the address lacks comes back as an error code, hence nullopt. The text is allocated
    // by libcurl and must be released with its own free.
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (lib->urlGet(url.get(), which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string value(text);
        lib->free(text);
        return value;
    };
    // User info in the address would be sent to the host, and only serves to disguise it.
    if (part(CURLUPART_USER) || part(CURLUPART_PASSWORD)) return false;
    const auto scheme = part(CURLUPART_SCHEME);
    auto host = part(CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return false;
    std::transform(host->begin(), host->end(), host->begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (*scheme == "https") return true;
    return *scheme == "http" && (*host == "127.0.0.1" || *host == "localhost" || *host == "[::1]");
}

int AnalyticsSender::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

void AnalyticsSender::Note(std::string line) {
    if (logLines_.size() < 100)
        logLines_.push_back(std::move(line));  // bounded while nobody drains
}

AnalyticsSender::Millis AnalyticsSender::Backoff() {
    // Run raises failures_ before calling this, so the first failure passes 1.
    return Millis(reports::BackoffMs(failures_, options_.minBackoff.count(),
                                     options_.maxBackoff.count(), random_));
}

void AnalyticsSender::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // After a failure the next try waits for the back-off; otherwise for the interval.
        const auto wakeAt =
            failures_ > 0 ? nextAttempt_ : std::chrono::steady_clock::now() + options_.interval;
        wake_.wait_until(lock, wakeAt, [&] { return stop_ || roundsAsked_ != roundsDone_; });
        if (stop_) break;
        const bool forced = roundsAsked_ != roundsDone_;
        const bool due = std::chrono::steady_clock::now() >= nextAttempt_;
        // Copied before the lock is released: a SendNow that arrives during the round gets a
        // higher ticket and causes another round, instead of being counted as served by this one.
        const uint64_t ticket = roundsAsked_;
        bool emptied = false;
        if (consent_ && allowed_ && (forced || due)) {
            // SendRound locks mutex_ itself, and std::mutex is not recursive, so holding it here
            // would deadlock.
            lock.unlock();
            const bool ok = SendRound();
            lock.lock();
            emptied = ok;
            if (ok) {
                failures_ = 0;
                // The clock's epoch lies in the past, so the next look at the outbox counts as
                // due.
                nextAttempt_ = {};
            } else {
                ++failures_;
                nextAttempt_ = std::chrono::steady_clock::now() + Backoff();
            }
        }
        // Also answered when nothing was sent, for instance because consent was withdrawn after
        // the request; the waiter then gets false without waiting out its time.
        if (forced) {
            roundsDone_ = ticket;
            lastRoundEmptied_ = emptied;
            roundDone_.notify_all();
        }
    }
    // Releases callers still waiting in SendNow, as no further round will run.
    roundsDone_ = roundsAsked_;
    roundDone_.notify_all();
}

// The loop advances because settled batches leave the outbox: 250 reports in batches of 100 go out
// as 100, 100 and 50, and the empty fourth read returns true.
bool AnalyticsSender::SendRound() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_ || !consent_) return false;
        }
        const auto batch = outbox_.Oldest(options_.batchSize);
        if (batch.empty()) return true;
        const std::string body = reports::BatchBody(batch);
        // Removal goes by id, so reports added to the outbox during the request stay in it.
        std::vector<std::string> ids;
        for (const auto& report : batch) ids.push_back(report.id);
        int status = 0;
        std::string error;
        const bool sent = Post(body, &status, &error);
        // sent only means that an HTTP answer arrived; a 204 settles the batch, a 500 does not
        // count as accepted.
        if (sent && status >= 200 && status < 300) {
            outbox_.Remove(ids);
            continue;
        }
        std::lock_guard lock(mutex_);
        if (sent && reports::Refused(status)) {
            // The collector will never take this batch; keeping it would stop every later one.
            Note("analytics: the collector refused " + std::to_string(ids.size()) +
                 " reports (HTTP " + std::to_string(status) + "); they are dropped");
            outbox_.Remove(ids);
            continue;
        }
        Note(sent ? "analytics: sending failed, HTTP " + std::to_string(status)
                  : "analytics: sending failed: " + error);
        return false;
    }
}

bool AnalyticsSender::Post(const std::string& body, int* status, std::string* error) {
    // Opened here, on the worker, so that neither the game's start nor a frame waits for it.
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) {
        *error = CurlLibrary::LoadError();
        return false;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        *error = "libcurl could not start a request";
        return false;
    }
    curl_slist* headers = lib->slistAppend(nullptr, "Content-Type: application/json");
    if (!options_.apiKey.empty())
        headers = lib->slistAppend(headers, ("Authorization: Bearer " + options_.apiKey).c_str());
    lib->easySetopt(curl, CURLOPT_URL, options_.endpoint.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeoutMs));
    lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy the body, so it must stay alive until easyPerform returns; the
    // explicit size spares it from looking for a terminating zero.
    lib->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, AbortOnStop);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    // Without this libcurl never calls AbortOnStop.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = lib->easyPerform(curl);
    long http = 0;
    if (code == CURLE_OK)
        lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    else
        *error = lib->easyStrerror(code);  // names the failure, never the address or the key
    // The request refers to the header list, so it is freed only after easyPerform.
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
    *status = static_cast<int>(http);
    return code == CURLE_OK;
}
