// The HTTP client on libcurl: one blocking GET at a time on the calling thread, with connect
// and total time-outs, no signals, http and https only, and a cap on the body it keeps. The
// first request opens libcurl (CurlLibrary); a client that never asks costs no memory.
#pragma once

#include <cstddef>
#include <string>

#include "platform/IHttp.h"

class CurlHttp : public IHttp {
  public:
    static constexpr size_t kMaxBody = 1 << 20;  // bytes kept; a longer body fails the request

    CurlHttp() = default;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpResponse Get(const std::string& url, int timeoutMs) override;
};
