#include "backends/curl/AnalyticsSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoopbackCollector.h"
#include "platform/analytics/IAnalyticsOutbox.h"
#include "platform/fakes/RecordingLog.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// An outbox in memory, safe from two threads, numbering its reports "r0", "r1", ...
class MemoryOutbox : public IAnalyticsOutbox {
  public:
    void Put(const AnalyticsEvent& e) override {
        std::lock_guard lock(m_);
        const std::string id = "r" + std::to_string(next_++);
        rows_.push_back({id, R"({"id":")" + id + R"(","name":")" + e.name + "\"}"});
    }
    std::vector<Stored> Oldest(size_t max) const override {
        std::lock_guard lock(m_);
        return {rows_.begin(), rows_.begin() + static_cast<long>(std::min(max, rows_.size()))};
    }
    void Remove(const std::vector<std::string>& ids) override {
        std::lock_guard lock(m_);
        for (const auto& id : ids)
            std::erase_if(rows_, [&](const Stored& s) { return s.id == id; });
    }
    void Clear() override {
        std::lock_guard lock(m_);
        rows_.clear();
    }
    size_t Count() const override {
        std::lock_guard lock(m_);
        return rows_.size();
    }

  private:
    mutable std::mutex m_;
    std::vector<Stored> rows_;
    int next_ = 0;
};

AnalyticsSender::Options FastOptions(const std::string& endpoint) {
    AnalyticsSender::Options o;
    o.endpoint = endpoint;
    o.apiKey = "0123456789abcdef0123456789abcdef";
    o.batchSize = 4;
    o.interval = 1h;  // only SendNow starts a round in these tests
    o.minBackoff = 1h;
    return o;
}

void PutEvents(IAnalyticsOutbox& box, int n) {
    for (int i = 0; i < n; ++i)
        box.Put({"product-analytics", "event", "e" + std::to_string(i), {}});
}

constexpr auto kWait = 10s;  // a bound, not a sleep: SendNow returns when the round is over

TEST(AnalyticsSender, DeliversEachReportExactlyOnceAfterBeingOffline) {
    Collector collector;
    MemoryOutbox box;
    RecordingLog log;
    AnalyticsSender sender(box, FastOptions(collector.Url()), &log);
    sender.SetConsent(true);
    PutEvents(box, 10);

    collector.offline = true;
    EXPECT_FALSE(sender.SendNow(kWait));
    EXPECT_EQ(sender.failures(), 1);
    EXPECT_EQ(box.Count(), 10u);
    collector.offline = false;
    PutEvents(box, 3);                   // made while offline, sent with the rest
    EXPECT_TRUE(sender.SendNow(kWait));  // the back-off does not hold up an explicit round

    auto got = collector.Received();
    EXPECT_EQ(got.size(), 13u);
    for (const auto& [id, times] : got) EXPECT_EQ(times, 1) << id;
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(sender.failures(), 0);
    EXPECT_EQ(collector.Requests().size(), 4u);  // batches of 4: 4 + 4 + 4 + 1
    sender.DrainLog();
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr("sending failed")));
}

TEST(AnalyticsSender, SendsNothingWithoutConsentOrEndpoint) {
    Collector collector;
    MemoryOutbox box;
    PutEvents(box, 2);
    {
        AnalyticsSender sender(box, FastOptions(collector.Url()), nullptr);
        EXPECT_FALSE(sender.SendNow(kWait));  // consent starts off
        sender.SetConsent(true);
        sender.SetConsent(false);
        EXPECT_FALSE(sender.SendNow(kWait));
    }
    {
        AnalyticsSender sender(box, FastOptions(""), nullptr);
        sender.SetConsent(true);
        EXPECT_FALSE(sender.SendNow(kWait));
    }
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_EQ(box.Count(), 2u);
}

TEST(AnalyticsSender, SendsJsonWithTheKeyAsBearerTokenAndNeverLogsIt) {
    Collector collector;
    MemoryOutbox box;
    RecordingLog log;
    auto options = FastOptions(collector.Url());
    AnalyticsSender sender(box, options, &log);
    sender.SetConsent(true);
    PutEvents(box, 1);
    collector.status = 503;
    EXPECT_FALSE(sender.SendNow(kWait));
    collector.status = 200;
    EXPECT_TRUE(sender.SendNow(kWait));

    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[1], HasSubstr("POST /collect HTTP/1.1"));
    EXPECT_THAT(requests[1], HasSubstr("Content-Type: application/json"));
    EXPECT_THAT(requests[1], HasSubstr("Authorization: Bearer " + options.apiKey));
    EXPECT_THAT(requests[1], HasSubstr(R"({"events":[{"id":"r0","name":"e0"}]})"));
    sender.DrainLog();
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr("HTTP 503")));
    for (const auto& l : log.lines) EXPECT_THAT(l, Not(HasSubstr(options.apiKey)));
}

// A batch the collector will never take is dropped, or it would hold back every later one.
TEST(AnalyticsSender, ABatchTheCollectorRejectsForGoodIsDropped) {
    Collector collector;
    MemoryOutbox box;
    AnalyticsSender sender(box, FastOptions(collector.Url()), nullptr);
    sender.SetConsent(true);
    PutEvents(box, 2);
    collector.status = 400;
    EXPECT_TRUE(sender.SendNow(kWait));
    EXPECT_EQ(box.Count(), 0u);
}

TEST(AnalyticsSender, ARefusedConnectionIsAFailureThatKeepsTheReports) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    close(fd);  // nobody listens there now: the connection is refused
    MemoryOutbox box;
    AnalyticsSender sender(box, FastOptions(url), nullptr);
    sender.SetConsent(true);
    PutEvents(box, 3);
    EXPECT_FALSE(sender.SendNow(kWait));
    EXPECT_EQ(box.Count(), 3u);
    EXPECT_EQ(sender.failures(), 1);
}

}  // namespace

namespace {

// Quitting the game must not wait for a collector that never answers.
TEST(AnalyticsSender, DestroyingItAbandonsARequestInFlight) {
    Collector collector;
    collector.hang = true;
    MemoryOutbox box;
    auto options = FastOptions(collector.Url());
    options.totalTimeoutMs = 60 * 60 * 1000;  // were the request waited for, the test would hang
    options.interval = std::chrono::milliseconds(0);  // the worker starts a round by itself
    PutEvents(box, 1);
    auto sender = std::make_unique<AnalyticsSender>(box, options, nullptr);
    sender->SetConsent(true);
    const auto until = std::chrono::steady_clock::now() + kWait;
    while (collector.Requests().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(collector.Requests().size(), 1u);  // the request is now in flight
    sender.reset();
    EXPECT_EQ(box.Count(), 1u);  // not answered, so kept for the next run
}

}  // namespace

namespace {

// Plain http would carry the API key and the reports in the clear: only to this machine, as
// libcurl reads the address.
TEST(AnalyticsSender, SendsOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* endpoint;
        bool allowed;
    } cases[] = {
        {"https://collect.example/v1", true},
        {"HTTPS://collect.example", true},
        {"http://127.0.0.1:8080/collect", true},
        {"http://localhost/collect", true},
        {"http://[::1]:9000/", true},
        {"http://collect.example/v1", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://collect.example/", false},
        {"https://", false},
        {"", false},
        // user info hides the host the key would go to
        {"http://127.0.0.1:1@127.0.0.2:18731/collect", false},
        {"http://localhost@collect.example/", false},
        {"https://user:secret@collect.example/v1", false},
        {"http://127.0.0.2/collect", false},
        {"not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsSender::EndpointAllowed(c.endpoint), c.allowed) << c.endpoint;

    MemoryOutbox box;
    PutEvents(box, 1);
    RecordingLog log;
    AnalyticsSender sender(box, FastOptions("http://collect.example/v1"), &log);
    sender.SetConsent(true);
    EXPECT_FALSE(sender.SendNow(kWait));
    sender.DrainLog();
    EXPECT_THAT(log.lines, testing::ElementsAre(HasSubstr("not https; nothing is sent")));
    EXPECT_EQ(box.Count(), 1u);
}

}  // namespace
