#include "backends/curl/CurlHttp.h"

#include <netdb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "backends/curl/CurlLibrary.h"

namespace {

// The host name of an http or https address; nothing for another scheme, an address that
// does not parse, an IP literal, a name libcurl resolves itself (localhost), or when a proxy
// is set (then the proxy resolves the name).
std::optional<std::string> NameToLookUp(const std::string& url) {
    for (const char* proxy :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        if (const char* v = std::getenv(proxy); v && *v) return std::nullopt;
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return std::nullopt;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string authority = url.substr(sep + 3, url.find_first_of("/?#", sep + 3) - (sep + 3));
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty() || authority.front() == '[') return std::nullopt;  // IPv6 literal
    std::string host = authority.substr(0, authority.find(':'));
    if (host.empty()) return std::nullopt;
    if (std::all_of(host.begin(), host.end(),
                    [](unsigned char c) { return std::isdigit(c) || c == '.'; }))
        return std::nullopt;  // IPv4 literal
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host.ends_with(".localhost")) return std::nullopt;  // libcurl's own
    return host;
}

// Whether the system's resolver (hosts file, DNS) knows an address for `host`, as libcurl's own
// look-up would. Runs on the worker and blocks it until the resolver answers; the request
// itself is answered by its deadline meanwhile.
bool HasAddress(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (result) freeaddrinfo(result);
    switch (rc) {
        case EAI_NONAME:
        case EAI_NODATA:
        case EAI_AGAIN:
        case EAI_FAIL:
            return false;
        default:
            return true;  // found, or another failure that libcurl reports in its own words
    }
}

using SteadyClock = std::chrono::steady_clock;

struct Body {
    std::string text;
    bool overflow = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > CurlHttp::kMaxBody) {
        body->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    body->text.append(data, n);
    return n;
}

struct EasyDeleter {
    void (*cleanup)(CURL*);
    void operator()(CURL* c) const { cleanup(c); }
};

}  // namespace

struct CurlHttp::Pending : HttpRequest {
    Pending(std::string u, int timeoutMs)
        : url(std::move(u)), deadline(SteadyClock::now() + std::chrono::milliseconds(timeoutMs)) {}

    // Past the deadline the request is over: the time-out becomes its answer for good, and
    // whatever the worker learns later is dropped.
    bool Done() const override {
        std::lock_guard lock(mutex);
        if (!done && SteadyClock::now() >= deadline) {
            done = true;
            response = {0, "", "Timeout was reached"};
        }
        return done;
    }
    HttpResponse Response() const override {
        if (!Done()) return {0, "", "request still under way"};
        std::lock_guard lock(mutex);
        return response;
    }
    void Finish(HttpResponse r) {
        std::lock_guard lock(mutex);
        if (done) return;
        done = true;
        response = std::move(r);
    }
    long MillisLeft() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        return std::max<long>(static_cast<long>(left.count()), 1);
    }

    const std::string url;
    const SteadyClock::time_point deadline;
    mutable std::mutex mutex;
    mutable bool done = false;
    mutable HttpResponse response;
};

namespace {

// Told by libcurl while a transfer runs: a non-zero answer abandons it.
struct Progress {
    const CurlHttp::Pending* request;
    const std::atomic<bool>* stopping;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* p = static_cast<const Progress*>(user);
    return p->stopping->load() || p->request->Done() ? 1 : 0;
}

// The exchange of one request, on the worker.
HttpResponse Transfer(const CurlHttp::Pending& request, const std::atomic<bool>& stopping) {
    // Before libcurl is first opened, the host's name is looked up here: a name without an
    // address (offline, or no such host) fails the request as libcurl would, and the game
    // never loads the TLS stack just to learn that.
    if (!CurlLibrary::Opened())
        if (auto host = NameToLookUp(request.url); host && !HasAddress(*host))
            return {0, "", "Couldn't resolve host name"};
    if (request.Done() || stopping.load()) return {0, "", "request abandoned"};
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) return {0, "", CurlLibrary::LoadError()};
    std::unique_ptr<CURL, EasyDeleter> curl(lib->easyInit(), EasyDeleter{lib->easyCleanup});
    if (!curl) return {0, "", "HTTP client not initialised"};
    CURL* c = curl.get();
    Body body;
    Progress progress{&request, &stopping};
    const long timeout = request.MillisLeft();
    lib->easySetopt(c, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(c, CURLOPT_HTTPGET, 1L);
    lib->easySetopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in the game
    lib->easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    lib->easySetopt(c, CURLOPT_TIMEOUT_MS, timeout);
    lib->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(c, CURLOPT_MAXREDIRS, 5L);
    lib->easySetopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    lib->easySetopt(c, CURLOPT_WRITEDATA, &body);
    lib->easySetopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    lib->easySetopt(c, CURLOPT_XFERINFODATA, &progress);
    lib->easySetopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = lib->easyPerform(c);
    if (rc != CURLE_OK) {
        if (body.overflow) return {0, "", "response body too long"};
        return {0, "", lib->easyStrerror(rc)};
    }
    long status = 0;
    lib->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status <= 0) return {0, "", "no HTTP status"};
    return {static_cast<int>(status), std::move(body.text), ""};
}

}  // namespace

std::shared_ptr<HttpRequest> CurlHttp::Get(const std::string& url, int timeoutMs) {
    auto request = std::make_shared<Pending>(url, std::max(timeoutMs, 1));
    std::lock_guard lock(mutex_);
    if (stop_) {
        request->Finish({0, "", "HTTP client stopped"});
        return request;
    }
    queue_.push_back(request);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return request;
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        stopping_.store(true);
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (auto& request : queue_) request->Finish({0, "", "HTTP client stopped"});
}

void CurlHttp::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Pending> request = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // A request nobody holds any more, or one already past its deadline, is not sent.
        if (request.use_count() > 1 && !request->Done())
            request->Finish(Transfer(*request, stopping_));
        lock.lock();
    }
}
