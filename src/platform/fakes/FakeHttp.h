// An HTTP client that answers as the test tells it: a scripted response per address, and a
// fallback (no network by default) for every other one. Keeps the requests in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/IHttp.h"

class FakeHttp : public IHttp {
  public:
    struct Request {
        std::string url;
        int timeoutMs;
    };
    std::vector<Request> requests;  // oldest first
    HttpResponse fallback{0, "", "no network"};

    // The response for `url` from now on.
    void Answer(const std::string& url, int status, const std::string& body) {
        answers_[url] = HttpResponse{status, body, ""};
    }
    // `url` fails from now on as a request without a response (time-out, no route).
    void Fail(const std::string& url, const std::string& error = "timed out") {
        answers_[url] = HttpResponse{0, "", error};
    }
    // Every address answers like this from now on, unless it has its own answer.
    void AnswerAll(int status, const std::string& body) {
        fallback = HttpResponse{status, body, ""};
    }
    void FailAll(const std::string& error = "no network") { fallback = HttpResponse{0, "", error}; }

    HttpResponse Get(const std::string& url, int timeoutMs) override {
        requests.push_back({url, timeoutMs});
        auto it = answers_.find(url);
        return it != answers_.end() ? it->second : fallback;
    }

  private:
    std::map<std::string, HttpResponse> answers_;
};
