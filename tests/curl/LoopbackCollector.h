// A collector of analytics reports on 127.0.0.1 for tests: a server thread on an ephemeral
// port that serves requests one at a time until it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// While
// `offline` it hangs up on every request before answering, as a dropped network does;
// otherwise it answers `status`, and with 2xx counts each report id it received.
class Collector {
  public:
    std::atomic<bool> offline{false};
    std::atomic<bool> hang{false};  // reads a request, then never answers
    std::atomic<int> status{200};

    Collector() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Collector() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    std::map<std::string, int> Received() const {
        std::lock_guard lock(m_);
        return received_;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_);
        return requests_;
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;  // looks at stop_ between connections
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            if (offline) {
                close(c);
                continue;
            }
            std::string req = ReadRequest(c);
            const int answer = status;
            {
                std::lock_guard lock(m_);
                requests_.push_back(req);
            }
            while (hang && !stop_) poll(nullptr, 0, 10);
            {
                std::lock_guard lock(m_);
                if (answer >= 200 && answer < 300) {
                    auto doc =
                        nlohmann::json::parse(req.substr(req.find("\r\n\r\n") + 4), nullptr, false);
                    if (doc.is_object() && doc["events"].is_array())
                        for (const auto& e : doc["events"]) ++received_[e["id"].get<std::string>()];
                }
            }
            const std::string resp = "HTTP/1.1 " + std::to_string(answer) +
                                     " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ssize_t ignored = send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            (void)ignored;
            close(c);
        }
    }
    static std::string ReadRequest(int c) {
        std::string req;
        char buf[8192];
        size_t want = std::string::npos;
        while (want == std::string::npos || req.size() < want) {
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
            const size_t end = req.find("\r\n\r\n");
            if (want == std::string::npos && end != std::string::npos) {
                const size_t at = req.find("Content-Length: ");
                const size_t length = at == std::string::npos ? 0 : std::stoul(req.substr(at + 16));
                want = end + 4 + length;
            }
        }
        return req;
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex m_;
    std::map<std::string, int> received_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
