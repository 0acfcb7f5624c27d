// The one outgoing HTTP request of the game: a blocking GET with a time-out, used by the
// connectivity probe before a new game.
#pragma once

#include <string>

struct HttpResponse {
    int status = 0;     // HTTP status code; 0 when no response arrived (no network, time-out)
    std::string body;   // the response body as received; empty on failure
    std::string error;  // why the request failed, "" when a response arrived
    bool Failed() const { return status == 0; }
};

class IHttp {
  public:
    virtual ~IHttp() = default;
    // Sends GET `url` and waits on the calling thread for the whole response, at most
    // `timeoutMs` milliseconds (connect and transfer together). Never throws: a failure comes
    // back as status 0 with `error` set.
    virtual HttpResponse Get(const std::string& url, int timeoutMs) = 0;
};
