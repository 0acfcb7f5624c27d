#include "platform/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {
// The clock of the scheduler that is alive; awaiters read it when they suspend. One runtime
// exists at a time, so one scheduler does.
const Clock* g_clock = nullptr;
bool g_ticking = false;  // the scheduler is in its turn of the frame

void BeginWait(Task::Handle h, WaitState::Kind kind, Micros until) {
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    w.frame = g_clock ? g_clock->FrameCount() : 0;
    w.begunInTick = g_ticking;
    w.condition = nullptr;
    w.dormantWhile = nullptr;
}
}  // namespace

void Task::promise_type::unhandled_exception() noexcept {
    std::fputs("a timed sequence threw an exception\n", stderr);
    std::terminate();
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Task::~Task() {
    if (h_) h_.destroy();
}

bool Task::await_suspend(Handle parent) {
    // The child runs its first step now; if it finishes at once the parent goes straight on.
    // Otherwise the parent waits and the scheduler resumes the child from now on. This Task
    // object lives in the parent's frame for as long as the parent waits, so it owns the child.
    h_.promise().parent = parent;
    h_.resume();
    if (h_.done()) return false;
    BeginWait(parent, WaitState::Kind::Child, 0);
    parent.promise().child = h_;
    return true;
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    BeginWait(h, WaitState::Kind::GameTime,
              (g_clock ? g_clock->GameTime() : 0) + SecondsToMicros(seconds));
}

void WaitRealSeconds::await_suspend(Task::Handle h) const {
    BeginWait(h, WaitState::Kind::RealTime,
              (g_clock ? g_clock->RealTime() : 0) + SecondsToMicros(seconds));
    h.promise().wait.dormantWhile = dormantWhile;
}

void NextFrame::await_suspend(Task::Handle h) const {
    BeginWait(h, WaitState::Kind::Frame, 0);
}

void LaterThisFrame::await_suspend(Task::Handle h) const {
    BeginWait(h, WaitState::Kind::ThisFrame, 0);
}

void WaitUntil::await_suspend(Task::Handle h) {
    BeginWait(h, WaitState::Kind::Condition, 0);
    h.promise().wait.condition = std::move(condition);
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    g_clock = &clock_;
}

Scheduler::~Scheduler() {
    for (Sequence& s : running_) s.root.destroy();
    running_.clear();
    if (g_clock == &clock_) g_clock = nullptr;
}

Scheduler::Id Scheduler::Start(const void* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    Id id = nextId_++;
    running_.push_back({id, owner, h});
    size_t index = running_.size() - 1;
    ++busy_;
    bool finished = Step(index);
    --busy_;
    if (finished) {
        // Finished in its first step (or stopped itself): free it unless a coroutine is
        // still executing further up the stack.
        running_[index].stopped = true;
        if (busy_ == 0) Sweep();
        return 0;
    }
    return id;
}

bool Scheduler::Ready(const WaitState& w) const {
    if (w.kind == WaitState::Kind::ThisFrame)
        return clock_.FrameCount() > w.frame || (g_ticking && !w.begunInTick);
    if (w.kind != WaitState::Kind::None && clock_.FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::GameTime:
            return clock_.GameTime() >= w.until;
        case WaitState::Kind::RealTime:
            return clock_.RealTime() >= w.until;
        case WaitState::Kind::Frame:
        case WaitState::Kind::ThisFrame:
            return true;
        case WaitState::Kind::Condition:
            return !w.condition || w.condition();
        case WaitState::Kind::Child:
            return false;  // the child decides
    }
    return false;
}

bool Scheduler::Step(size_t i) {
    for (;;) {
        if (running_[i].stopped) return true;
        Task::Handle h = running_[i].root;
        while (h.promise().child) h = h.promise().child;
        if (h.done()) {
            if (h == running_[i].root) return true;
            // A child finished: its parent takes over; the Task object in the parent's frame
            // frees the child when the parent resumes.
            Task::Handle parent = h.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = {};
            parent.resume();
            continue;
        }
        if (!Ready(h.promise().wait)) return false;
        h.promise().wait = {};
        h.resume();
    }
}

void Scheduler::Tick() {
    ++busy_;
    const bool outer = !g_ticking;
    g_ticking = true;
    // Sequences started during the tick are appended; their first wait began in this frame,
    // so they are not resumed again before the next one.
    for (size_t i = 0; i < running_.size(); ++i) {
        if (Resting(running_[i])) continue;
        if (Step(i)) running_[i].stopped = true;
    }
    if (outer) g_ticking = false;
    --busy_;
    if (busy_ == 0) Sweep();
}

void Scheduler::Sweep() {
    auto dead = std::stable_partition(running_.begin(), running_.end(),
                                      [](const Sequence& s) { return !s.stopped; });
    std::vector<Task::Handle> roots;
    for (auto it = dead; it != running_.end(); ++it) roots.push_back(it->root);
    running_.erase(dead, running_.end());
    // Destroying a frame can destroy tasks that own further frames; none of them is in the list.
    for (Task::Handle h : roots) h.destroy();
}

void Scheduler::Stop(Id id) {
    for (Sequence& s : running_)
        if (s.id == id) s.stopped = true;
    if (busy_ == 0) Sweep();
}

void Scheduler::StopAll(const void* owner) {
    for (Sequence& s : running_)
        if (s.owner == owner) s.stopped = true;
    if (busy_ == 0) Sweep();
}

void Scheduler::Hold(const void* keep) {
    held_ = true;
    keep_ = keep;
}

void Scheduler::Release() {
    held_ = false;
    keep_ = nullptr;
}

bool Scheduler::IsRunning(Id id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [id](const Sequence& s) { return s.id == id && !s.stopped; });
}

size_t Scheduler::CountOf(const void* owner) const {
    return std::count_if(running_.begin(), running_.end(),
                         [owner](const Sequence& s) { return s.owner == owner && !s.stopped; });
}

namespace {
Task::Handle Innermost(Task::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

bool Scheduler::NeedsFrames() const {
    for (const Sequence& s : running_) {
        if (Resting(s)) continue;
        auto k = Innermost(s.root).promise().wait.kind;
        if (k == WaitState::Kind::Frame || k == WaitState::Kind::ThisFrame ||
            k == WaitState::Kind::Condition || k == WaitState::Kind::None)
            return true;
    }
    return false;
}

std::optional<Micros> Scheduler::NextRealDeadline() const {
    std::optional<Micros> best;
    auto consider = [&best](Micros t) {
        if (!best || t < *best) best = t;
    };
    for (const Sequence& s : running_) {
        if (Resting(s)) continue;
        const WaitState& w = Innermost(s.root).promise().wait;
        if (w.kind == WaitState::Kind::RealTime) {
            if (!w.dormantWhile || !w.dormantWhile()) consider(w.until);
        } else if (w.kind == WaitState::Kind::GameTime && clock_.TimeScale() > 0) {
            Micros left = std::max<Micros>(0, w.until - clock_.GameTime());
            consider(clock_.RealTime() + static_cast<Micros>(left / clock_.TimeScale()));
        }
    }
    return best;
}
