// libcurl, opened by the first request rather than linked: the library and the thirty it
// brings (TLS, Kerberos, LDAP, SSH, IDN) take about 8 MB of the game's memory, and most
// sessions never make a request. Opened and initialised once per process, never closed.
#pragma once

#include <curl/curl.h>

#include <string>

class CurlLibrary {
  public:
    // The opened and initialised library, or null when it cannot be had (then every request
    // fails with LoadError()). Safe from any thread; the first call opens it.
    static const CurlLibrary* Get();
    static const std::string& LoadError();  // why Get() is null; "" when it is not
    static bool Opened();                   // Get() has been called (whatever it returned)

    // The entry points used by the game, as libcurl declares them.
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    CURLU* (*url)() = nullptr;  // the URL API: parsing an address as libcurl will use it
    void (*urlCleanup)(CURLU*) = nullptr;
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
    void (*free)(void*) = nullptr;

  private:
    CurlLibrary();  // opens and initialises; error_ says why that failed
    static const CurlLibrary& Instance();

    std::string error_;
};
