// One running game per data folder: the first launch claims the folder and listens on a unix
// socket; a later launch finds it taken and hands its launch link to the running game instead
// of opening a second window on the same settings store.
//
// The claim is an flock() on "sudoku.lock" in the data folder, so it ends with the process
// however it ends and a crashed game never blocks the next start; the socket file beside it is
// replaced by whoever holds the lock. One message per connection: the sender writes it and
// closes, and the receiver reads up to the end. Receive() never blocks and runs on the game's
// thread; only the optional watcher thread waits, to wake a window loop that sleeps.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ILog;

class SingleInstance {
  public:
    enum class Role {
        Primary,    // this process holds the folder and receives messages
        Secondary,  // another game holds it: Send() to it
        Alone,      // the channel could not be set up (logged); run without it
    };

    static constexpr size_t kMaxMessage = 4096;  // bytes; a longer message is dropped whole
    static constexpr size_t kMaxPending = 8;     // connections read at once; older ones dropped

    // Claims `dataDir` (which must exist). `log` may be null and must outlive this.
    static std::unique_ptr<SingleInstance> Claim(const std::filesystem::path& dataDir, ILog* log);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return role_; }
    const std::filesystem::path& socketPath() const { return socketPath_; }

    // Secondary: hands `message` to the running game; false (logged) when it cannot be
    // reached within about a second (it may be between its claim and its first listen).
    bool Send(const std::string& message);

    // Primary: the messages whose senders have finished since the last call, oldest first.
    std::vector<std::string> Receive();

    // Primary: calls `wake` from a thread of its own whenever a sender connects, then waits
    // for the next Receive() before it looks again. For a loop that sleeps until an event.
    void StartWatcher(std::function<void()> wake);
    void StopWatcher();  // joins the watcher; the destructor does it too

  private:
    struct Pending {
        int fd;
        std::string data;
    };
    explicit SingleInstance(ILog* log) : log_(log) {}
    void Log(const std::string& line) const;
    bool Listen();
    // Reads what `p` has; true when the connection is done with (delivered or dropped).
    bool ReadPending(Pending& p, std::vector<std::string>& out);

    ILog* log_;
    Role role_ = Role::Alone;
    std::filesystem::path socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::vector<Pending> pending_;

    std::thread watcher_;
    int stopPipe_[2] = {-1, -1};  // written once to end the watcher
    std::mutex mutex_;
    std::condition_variable drained_;
    bool waitingForReceive_ = false;  // the watcher woke the loop and waits for Receive()
    bool stopping_ = false;
    std::atomic<size_t> unfinished_{0};  // pending_.size() as of the last Receive()
};
