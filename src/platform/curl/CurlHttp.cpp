#include "platform/curl/CurlHttp.h"

#include <netdb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "platform/curl/CurlLibrary.h"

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

enum class Lookup { Found, NoAddress, TimedOut };

// Asks the system's resolver (hosts file, DNS) for `host`, as libcurl's own look-up would,
// waiting at most `timeoutMs`. A look-up still running at the deadline is left to finish on
// the resolver's thread, and its request is then never freed.
Lookup LookUp(const std::string& host, int timeoutMs) {
    struct Request {
        std::string host;
        addrinfo hints{};
        gaicb cb{};
    };
    auto request = std::make_unique<Request>();
    request->host = host;
    request->hints.ai_family = AF_UNSPEC;
    request->hints.ai_socktype = SOCK_STREAM;
    request->cb.ar_name = request->host.c_str();
    request->cb.ar_request = &request->hints;
    gaicb* list[] = {&request->cb};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) return Lookup::Found;  // libcurl tries
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (gai_error(&request->cb) == EAI_INPROGRESS) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            if (gai_cancel(&request->cb) == EAI_NOTCANCELED) {
                request.release();  // the resolver's thread still writes to it
                return Lookup::TimedOut;
            }
            break;
        }
        const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                            static_cast<long>(left.count() % 1000000000)};
        gai_suspend(list, 1, &wait);  // back at the end, a signal or the deadline
    }
    const int result = gai_error(&request->cb);
    if (request->cb.ar_result) freeaddrinfo(request->cb.ar_result);
    switch (result) {
        case 0:
            return Lookup::Found;
        case EAI_CANCELED:
            return Lookup::TimedOut;
        case EAI_NONAME:
        case EAI_NODATA:
        case EAI_AGAIN:
        case EAI_FAIL:
            return Lookup::NoAddress;
        default:
            return Lookup::Found;  // another failure: libcurl reports it in its own words
    }
}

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

HttpResponse CurlHttp::Get(const std::string& url, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    timeoutMs = std::max(timeoutMs, 1);
    // Before libcurl is first opened, the host's name is looked up here: a name without an
    // address (offline, or no such host) fails the request as libcurl would, and the game
    // never loads the TLS stack just to learn that.
    if (!CurlLibrary::Opened()) {
        if (auto host = NameToLookUp(url)) {
            switch (LookUp(*host, timeoutMs)) {
                case Lookup::NoAddress:
                    return {0, "", "Couldn't resolve host name"};
                case Lookup::TimedOut:
                    return {0, "", "Timeout was reached"};
                case Lookup::Found:
                    break;
            }
        }
    }
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) return {0, "", CurlLibrary::LoadError()};
    std::unique_ptr<CURL, EasyDeleter> curl(lib->easyInit(), EasyDeleter{lib->easyCleanup});
    if (!curl) return {0, "", "HTTP client not initialised"};
    CURL* c = curl.get();
    Body body;
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const long timeout = std::max<long>(timeoutMs - spent, 1);
    lib->easySetopt(c, CURLOPT_URL, url.c_str());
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
