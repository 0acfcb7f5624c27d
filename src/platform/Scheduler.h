// Timed sequences as C++20 coroutines. A sequence is a function returning Task that waits with
// co_await on game seconds, real seconds, one frame, a condition, or another Task. Starting one
// runs it at once up to its first wait; the scheduler resumes it on the main thread once per
// frame when its wait is over. Every sequence belongs to an owner (a component or an element)
// and ends when the owner is destroyed.
//
//   Task Blink(Image* img) {
//       co_await WaitSeconds{0.5f};
//       img->color.a = 0;
//   }
//   scheduler.Start(owner, Blink(img));
//
// Parents are resumed by the scheduler rather than by symmetric transfer, and awaiters stay
// simple structs, so the code builds with older coroutine implementations too. Avoid lambda
// coroutines with captures: the captures die before the coroutine does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Coro.h"

class Scheduler;

// What a suspended coroutine waits for.
struct WaitState {
    enum class Kind { None, GameTime, RealTime, Frame, ThisFrame, Condition, Child };
    Kind kind = Kind::None;
    Micros until = 0;          // GameTime / RealTime: resume when that clock reaches this
    uint64_t frame = 0;        // the frame in which the wait began; no wait ends in that frame
    bool begunInTick = false;  // ThisFrame: begun during the scheduler's own turn
    std::function<bool()> condition;   // Condition: resume when it holds
    bool (*dormantWhile)() = nullptr;  // RealTime: while it holds, no deadline (see below)
};

class Task {
  public:
    struct promise_type {
        WaitState wait;
        coro::coroutine_handle<promise_type> child;   // awaited sub-task, if any
        coro::coroutine_handle<promise_type> parent;  // the task awaiting this one
        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle Release() { return std::exchange(h_, {}); }

    // co_await on a Task runs it at once as a child up to its first wait; the parent goes on
    // when the child has finished.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() noexcept {}

  private:
    Handle h_;
};

struct WaitSeconds {  // seconds of game time (scaled)
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, whatever the time scale. While `dormantWhile` holds (when given) the
// wait is dormant: it names no deadline, so a window with nothing else to do sleeps past it
// instead of waking for it, and it ends at the first frame that runs once it is due.
struct WaitRealSeconds {
    float seconds;
    bool (*dormantWhile)() = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {  // resumes on the next frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at this frame's turn of the scheduler, after every component's first-frame and
// per-frame callbacks, before the frame is drawn; awaited during that turn, at the next frame's.
// Lets a first-frame step run after every other component's first frame without a frame of
// its own in between.
struct LaterThisFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {  // resumes on the first frame at which the condition holds
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

class Scheduler {
  public:
    using Id = uint64_t;

    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the task at once up to its first wait. Returns an id for Stop (0 when it finished
    // in that first step).
    Id Start(const void* owner, Task task);
    void Stop(Id id);
    void StopAll(const void* owner);  // every sequence of the owner
    bool IsRunning(Id id) const;
    size_t Count() const { return running_.size(); }
    size_t CountOf(const void* owner) const;

    // Resumes every sequence whose wait is over; called by the runtime once per frame after
    // the clock has advanced. A sequence started during the tick gets its next turn on the
    // next frame.
    void Tick();
    // The earliest game/real time at which a timed wait is due, and whether any sequence waits
    // on a frame or a condition (which needs frames to run). The window sleeps on these.
    bool NeedsFrames() const;
    std::optional<Micros> NextRealDeadline() const;

    // The game in the background, as a phone app is while a full-screen ad covers it: from
    // Hold until Release only the sequences of `keep` are resumed. The others stand still;
    // after the release each whose wait ran out meanwhile is resumed once, so a clock that
    // waits one second at a time counts one second for the whole spell.
    void Hold(const void* keep);
    void Release();
    bool Held() const { return held_; }

  private:
    struct Sequence {
        Id id;
        const void* owner;
        Task::Handle root;
        bool stopped = false;  // stopped while the scheduler was resuming; freed after the tick
    };
    bool Ready(const WaitState& w) const;
    bool Resting(const Sequence& s) const { return s.stopped || (held_ && s.owner != keep_); }
    // Resumes the innermost coroutine of sequence i while its wait is over; true when the
    // whole sequence has finished.
    bool Step(size_t i);
    void Sweep();

    const Clock& clock_;
    std::vector<Sequence> running_;
    Id nextId_ = 1;
    int busy_ = 0;  // >0 while a coroutine runs; frames are then freed only afterwards
    bool held_ = false;
    const void* keep_ = nullptr;  // while held: the owner whose sequences still run
};
