#include "backends/curl/CurlHttp.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A listening socket on 127.0.0.1 on a port of the system's choice, and that port.
int ListenOnLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    listen(fd, 1);
    return fd;
}

// A server on 127.0.0.1 that answers one request with a fixed response and closes.
class OneShotServer {
  public:
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        fd_ = ListenOnLoopback(&port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path = "/online") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string request;  // what the client sent, headers included

  private:
    void Serve() {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // MSG_NOSIGNAL: a client that hangs up early must not kill the test with SIGPIPE.
        ssize_t ignored = send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
        (void)ignored;
        close(c);
    }
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Waits for the client's worker to answer. The requests here go to this machine only, each with
// a time-out of at most 5 s, so a request still open after 20 s is a worker that never finishes
// it: the test fails saying so, instead of hanging until ctest stops it.
HttpResponse Await(const std::shared_ptr<HttpRequest>& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->Done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no answer from the client's worker within 20 s";
            return {0, "", "no answer within 20 s"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request->Response();
}

std::string Response(const std::string& statusLine, const std::string& body) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TEST(CurlHttp, ReturnsStatusAndBody) {
    struct Case {
        const char* statusLine;
        int status;
        const char* body;
    } cases[] = {
        {"200 OK", 200, "<html>sudoku-online</html>"},
        {"204 No Content", 204, ""},
        {"404 Not Found", 404, "missing"},
        {"500 Internal Server Error", 500, "down"},
    };
    CurlHttp http;
    for (const auto& c : cases) {
        OneShotServer server(Response(c.statusLine, c.body));
        HttpResponse r = Await(http.Get(server.Url(), 5000));
        EXPECT_EQ(r.status, c.status) << c.statusLine;
        EXPECT_EQ(r.body, c.body) << c.statusLine;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(server.request.rfind("GET /online HTTP/1.1\r\n", 0), 0u) << server.request;
    }
}

TEST(CurlHttp, FailuresComeBackAsStatusZero) {
    CurlHttp http;
    // A port nobody listens on: the server's port after it has gone.
    std::string closedUrl;
    {
        OneShotServer server(Response("200 OK", "x"));
        closedUrl = server.Url();
        Await(http.Get(closedUrl, 5000));
    }
    for (const std::string& url :
         {closedUrl, std::string("file:///etc/passwd"), std::string("not a url")}) {
        HttpResponse r = Await(http.Get(url, 5000));
        EXPECT_TRUE(r.Failed()) << url;
        EXPECT_EQ(r.body, "") << url;
        EXPECT_NE(r.error, "") << url;
    }
}

// A socket that listens but never accepts: the connection completes in the kernel's backlog
// and the request goes out, but no answer ever comes.
class SilentServer {
  public:
    SilentServer() {
        int port = 0;
        fd_ = ListenOnLoopback(&port);
        url = "http://127.0.0.1:" + std::to_string(port) + "/online";
    }
    ~SilentServer() { close(fd_); }
    std::string url;

  private:
    int fd_ = -1;
};

TEST(CurlHttp, AServerThatNeverAnswersGivesNothingWithinTheTimeOut) {
    SilentServer server;
    CurlHttp http;
    HttpResponse r = Await(http.Get(server.url, 200));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error, "");
}

// The game's frames go on while a request is out, and a game that quits with one under way
// neither waits for its time-out nor leaves the worker running.
TEST(CurlHttp, ARequestUnderWayNeitherBlocksTheCallerNorOutlivesTheClient) {
    SilentServer server;
    std::shared_ptr<HttpRequest> kept, dropped;
    {
        CurlHttp http;
        kept = http.Get(server.url, 600000);
        dropped = http.Get(server.url, 600000);
        EXPECT_FALSE(kept->Done());
        dropped.reset();  // abandoned by the game: the worker skips or drops it
    }
    ASSERT_TRUE(kept->Done());
    EXPECT_TRUE(kept->Response().Failed());
    EXPECT_NE(kept->Response().error, "");
}

TEST(CurlHttp, BodyOverTheCapFails) {
    CurlHttp http;
    OneShotServer server(Response("200 OK", std::string(CurlHttp::kMaxBody + 1, 'a')));
    HttpResponse r = Await(http.Get(server.Url(), 5000));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.error, "response body too long");
}

// Runs in a process of its own (a death test re-runs the binary), so that no earlier test has
// opened libcurl: a name without an address fails before libcurl is loaded, and a name that
// resolves still goes out through it.
TEST(CurlHttpDeathTest, AnUnresolvableNameFailsWithoutLoadingLibcurl) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                      "all_proxy", "ALL_PROXY"})
                unsetenv(proxy);  // a proxy would take the look-up
            CurlHttp http;
            const HttpResponse r = Await(http.Get("https://no-such-host.invalid/online", 2000));
            const bool loaded = dlopen(SUDOKU_LIBCURL_SONAME, RTLD_NOLOAD | RTLD_LAZY) != nullptr;
            OneShotServer server(Response("200 OK", "up"));
            const std::string local =
                "http://localhost:" + server.Url().substr(server.Url().rfind(':') + 1);
            const HttpResponse up = Await(http.Get(local, 5000));
            std::fprintf(stderr, "%d [%s] %d %d [%s]\n", r.status, r.error.c_str(), loaded,
                         up.status, up.body.c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "0 \\[Couldn.t resolve host name\\] 0 200 \\[up\\]");
}
