#include "platform/curl/CurlHttp.h"

#include <curl/curl.h>

#include <memory>

namespace {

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
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

CurlHttp::CurlHttp() {
    ready_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

CurlHttp::~CurlHttp() {
    if (ready_) curl_global_cleanup();
}

HttpResponse CurlHttp::Get(const std::string& url, int timeoutMs) {
    if (!ready_) return {0, "", "HTTP client not initialised"};
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return {0, "", "HTTP client not initialised"};
    CURL* c = curl.get();
    Body body;
    const long timeout = timeoutMs > 0 ? timeoutMs : 1;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in the game
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        if (body.overflow) return {0, "", "response body too long"};
        return {0, "", curl_easy_strerror(rc)};
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status <= 0) return {0, "", "no HTTP status"};
    return {static_cast<int>(status), std::move(body.text), ""};
}
