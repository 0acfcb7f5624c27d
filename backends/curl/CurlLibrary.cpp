#include "backends/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>

namespace {

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn* fn, std::string* error) {
    *fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!*fn) *error = std::string("libcurl has no ") + name;
    return *fn != nullptr;
}

std::atomic<bool> g_opened{false};

}  // namespace

const CurlLibrary& CurlLibrary::Instance() {
    // The first caller opens the library; callers on other threads wait for it.
    static const CurlLibrary library;
    g_opened.store(true, std::memory_order_relaxed);
    return library;
}

const CurlLibrary* CurlLibrary::Get() {
    const CurlLibrary& library = Instance();
    return library.error_.empty() ? &library : nullptr;
}

const std::string& CurlLibrary::LoadError() {
    return Instance().error_;
}

bool CurlLibrary::Opened() {
    return g_opened.load(std::memory_order_relaxed);
}

CurlLibrary::CurlLibrary() {
    // The soname of the ABI that curl.h describes. RTLD_LOCAL keeps its symbols, and those of
    // the TLS libraries, out of the game's namespace.
    void* handle = dlopen(SUDOKU_LIBCURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error_ = std::string("libcurl could not be loaded: ") + (why ? why : SUDOKU_LIBCURL_SONAME);
        return;
    }
    CURLcode (*globalInit)(long) = nullptr;
    const bool all = Resolve(handle, "curl_global_init", &globalInit, &error_) &&
                     Resolve(handle, "curl_easy_init", &easyInit, &error_) &&
                     Resolve(handle, "curl_easy_setopt", &easySetopt, &error_) &&
                     Resolve(handle, "curl_easy_perform", &easyPerform, &error_) &&
                     Resolve(handle, "curl_easy_getinfo", &easyGetinfo, &error_) &&
                     Resolve(handle, "curl_easy_cleanup", &easyCleanup, &error_) &&
                     Resolve(handle, "curl_easy_strerror", &easyStrerror, &error_) &&
                     Resolve(handle, "curl_slist_append", &slistAppend, &error_) &&
                     Resolve(handle, "curl_slist_free_all", &slistFreeAll, &error_) &&
                     Resolve(handle, "curl_url", &url, &error_) &&
                     Resolve(handle, "curl_url_cleanup", &urlCleanup, &error_) &&
                     Resolve(handle, "curl_url_set", &urlSet, &error_) &&
                     Resolve(handle, "curl_url_get", &urlGet, &error_) &&
                     Resolve(handle, "curl_free", &free, &error_);
    if (!all) return;  // the handle stays open, as it would on success
    // Never cleaned up: the library lives as long as the process, and its global cleanup is
    // not safe while another thread may still be in a request.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) error_ = "libcurl could not be initialised";
}
