#include "backends/desktop/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ILog.h"

namespace fs = std::filesystem;

namespace {
// How long a second launch keeps trying to reach the running game: it may have taken the lock
// a moment ago and not be listening yet.
constexpr int kConnectTries = 50;
constexpr auto kConnectPause = std::chrono::milliseconds(20);
// How long a second launch waits for a running game that takes the connection but not the
// message (stopped, or hanging).
constexpr int kSendTimeoutMs = 1000;
// How soon the watcher wakes the loop again while a sender has connected but not finished.
constexpr int kUnfinishedRecheckMs = 50;

std::string Errno() {
    return std::strerror(errno);
}

// The one name of a data folder, however it was written (relative, "./" segments, links), so
// that every launch on the same folder meets at the same lock and socket.
fs::path CanonicalFolder(const fs::path& dataDir) {
    std::error_code ec;
    fs::path canonical = fs::canonical(dataDir, ec);
    if (!ec) return canonical;
    canonical = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
    return ec ? dataDir : canonical;
}

// sun_path holds 108 bytes; a deep data folder puts the socket in the runtime folder instead,
// under a name made from the (canonical) data folder so that each folder keeps its own game.
fs::path SocketPathFor(const fs::path& dataDir) {
    fs::path inFolder = dataDir / "sudoku.sock";
    if (inFolder.native().size() < sizeof(sockaddr_un{}.sun_path)) return inFolder;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : dataDir.native()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "sudoku-%u-%016llx.sock", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(hash));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    fs::path dir = runtime && *runtime ? fs::path(runtime) : fs::path("/tmp");
    return dir / name;
}

bool FillAddress(const fs::path& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.native().size());
    return true;
}

// Writes all of `data` to the non-blocking socket, waiting at most kSendTimeoutMs for room.
bool WriteAll(int fd, const std::string& data) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLOUT, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                errno = ETIMEDOUT;
                return false;
            }
            continue;
        }
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Claim(const fs::path& givenDir, ILog* log) {
    std::unique_ptr<SingleInstance> s(new SingleInstance(log));
    const fs::path dataDir = CanonicalFolder(givenDir);
    s->socketPath_ = SocketPathFor(dataDir);
    const fs::path lockPath = dataDir / "sudoku.lock";
    s->lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (s->lockFd_ < 0) {
        s->Log("Single instance: cannot open " + lockPath.string() + ": " + Errno());
        return s;
    }
    if (flock(s->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            s->role_ = Role::Secondary;
        else
            s->Log("Single instance: cannot lock " + lockPath.string() + ": " + Errno());
        return s;
    }
    if (s->Listen()) s->role_ = Role::Primary;
    return s;
}

bool SingleInstance::Listen() {
    sockaddr_un addr;
    if (!FillAddress(socketPath_, addr)) {
        Log("Single instance: socket path too long: " + socketPath_.string());
        return false;
    }
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        Log("Single instance: no socket: " + Errno());
        return false;
    }
    // We hold the lock, so a socket file there is a dead game's.
    unlink(socketPath_.c_str());
    // Only this user may hand links to the game.
    mode_t old = umask(0177);
    int bound = bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    umask(old);
    if (bound != 0 || listen(listenFd_, static_cast<int>(kMaxPending)) != 0) {
        Log("Single instance: cannot listen on " + socketPath_.string() + ": " + Errno());
        close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    return true;
}

SingleInstance::~SingleInstance() {
    StopWatcher();
    for (Pending& p : pending_) close(p.fd);
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socketPath_.c_str());  // still ours: the lock is held until the next line
    }
    if (lockFd_ >= 0) close(lockFd_);
}

void SingleInstance::Log(const std::string& line) const {
    if (log_) log_->Line(line);
}

bool SingleInstance::Send(const std::string& message) {
    if (role_ != Role::Secondary) return false;
    if (message.size() > kMaxMessage) {
        Log("Single instance: message of " + std::to_string(message.size()) + " bytes not sent");
        return false;
    }
    sockaddr_un addr;
    if (!FillAddress(socketPath_, addr)) return false;
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        // Non-blocking: a game that is stopped or hangs, its backlog full, answers EAGAIN at
        // once instead of holding this launch for ever.
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) break;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            bool ok = WriteAll(fd, message) && shutdown(fd, SHUT_WR) == 0;
            close(fd);
            if (!ok) Log("Single instance: the running game hung up: " + Errno());
            return ok;
        }
        const int err = errno;
        close(fd);
        if (err != ENOENT && err != ECONNREFUSED && err != EAGAIN) {
            errno = err;
            break;
        }
        std::this_thread::sleep_for(kConnectPause);
    }
    Log("Single instance: cannot reach the running game at " + socketPath_.string() + ": " +
        Errno());
    return false;
}

bool SingleInstance::ReadPending(Pending& p, std::vector<std::string>& out) {
    char buf[1024];
    for (;;) {
        ssize_t n = recv(p.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            p.data.append(buf, static_cast<size_t>(n));
            if (p.data.size() > kMaxMessage) {
                Log("Single instance: a message over " + std::to_string(kMaxMessage) +
                    " bytes dropped");
                return true;
            }
            continue;
        }
        if (n == 0) {  // the sender has finished
            out.push_back(std::move(p.data));
            return true;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;  // more to come
        Log("Single instance: reading a message failed: " + Errno());
        return true;
    }
}

std::vector<std::string> SingleInstance::Receive() {
    std::vector<std::string> out;
    if (role_ != Role::Primary) return out;
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (pending_.size() >= kMaxPending) {  // a sender that never finishes gives way
            close(pending_.front().fd);
            pending_.erase(pending_.begin());
            Log("Single instance: a sender that did not finish was dropped");
        }
        pending_.push_back({fd, {}});
    }
    for (size_t i = 0; i < pending_.size();) {
        if (ReadPending(pending_[i], out)) {
            close(pending_[i].fd);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unfinished_ = pending_.size();
        waitingForReceive_ = false;
    }
    drained_.notify_all();
    return out;
}

void SingleInstance::StartWatcher(std::function<void()> wake) {
    if (role_ != Role::Primary || watcher_.joinable()) return;
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        Log("Single instance: no watcher: " + Errno());
        return;
    }
    watcher_ = std::thread([this, wake = std::move(wake)] {
        for (;;) {
            // A sender still writing has no event of its own here: look again shortly.
            pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
            const int ready = poll(fds, 2, unfinished_ > 0 ? kUnfinishedRecheckMs : -1);
            if (ready < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            if (ready == 0 && unfinished_ == 0) continue;
            std::unique_lock<std::mutex> lock(mutex_);
            waitingForReceive_ = true;
            wake();
            drained_.wait(lock, [this] { return !waitingForReceive_ || stopping_; });
            if (stopping_) return;
        }
    });
}

void SingleInstance::StopWatcher() {
    if (!watcher_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    drained_.notify_all();
    const char byte = 0;
    if (write(stopPipe_[1], &byte, 1) < 0) { /* the watcher also stops on `stopping_` */
    }
    watcher_.join();
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}
