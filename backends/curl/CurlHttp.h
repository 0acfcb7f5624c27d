// The HTTP client on libcurl. Requests run one after another on a worker thread of the client,
// so no frame waits on the network: connect and total time-outs, no signals, http and https
// only, and a cap on the body it keeps. A request is answered by its deadline whatever the
// worker is doing (a look-up the system resolver is slow to finish, a request queued behind
// another). The first request opens libcurl (CurlLibrary); a client that never asks costs no
// memory and no thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/IHttp.h"

class CurlHttp : public IHttp {
  public:
    static constexpr size_t kMaxBody = 1 << 20;  // bytes kept; a longer body fails the request

    CurlHttp() = default;
    // Stops the worker: a transfer under way is abandoned and its request answered as failed.
    // A name look-up under way is waited for (the system resolver cannot be interrupted; it
    // gives up by its own time-out), so no thread of the client outlives it.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, int timeoutMs) override;

    struct Pending;  // one request and its answer, shared by the caller and the worker

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Pending>> queue_;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};  // stop_, readable by libcurl's progress callback
    std::thread worker_;                 // started by the first request
};
