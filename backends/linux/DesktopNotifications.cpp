#include "backends/linux/DesktopNotifications.h"

#include <algorithm>
#include <ctime>

#include "backends/linux/FreedesktopNotifier.h"
#include "backends/sqlite/NotificationSchedule.h"
#include "platform/ILog.h"

LocalDateTime DesktopNotifications::SystemLocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DesktopNotifications::DesktopNotifications(NotificationSchedule& schedule,
                                           FreedesktopNotifier& notifier, ILog* log,
                                           NowFunction now)
    : schedule_(schedule),
      notifier_(notifier),
      log_(log),
      now_(now ? std::move(now) : NowFunction(SystemLocalNow)) {
    notifier_.SetClickedHandler([this](uint32_t id) { OnClicked(id); });
    notifier_.SetClosedHandler([this](uint32_t id) { OnClosed(id); });
}

DesktopNotifications::~DesktopNotifications() {
    notifier_.SetClickedHandler({});
    notifier_.SetClosedHandler({});
}

// Ids are always the caller's own here, so the start id and counting up are not used.
void DesktopNotifications::Initialize(bool willHandleReceivedNotifications, int, bool) {
    handleReceived_ = willHandleReceivedNotifications;
}

void DesktopNotifications::ScheduleRepeating(const RepeatingNotification& notification) {
    schedule_.Replace(notification);
    Restart();
}

void DesktopNotifications::Cancel(int id) {
    schedule_.Cancel(id);
    Restart();
}

void DesktopNotifications::SetClickedHandler(ClickedHandler handler) {
    clicked_ = std::move(handler);
    HearClicksKeptForTheGame();
}

void DesktopNotifications::PumpClicks() {
    notifier_.Pump();
}

void DesktopNotifications::HearClicksKeptForTheGame() {
    if (!clicked_ || keepClicks_) return;  // kept until the game listens
    for (int id : schedule_.TakeClicks()) {
        ReceivedNotification r{id, "", ""};
        for (const auto& entry : schedule_.All())
            if (entry.notification.id == id)
                r = {id, entry.notification.title, entry.notification.text};
        if (clicked_) clicked_(r);
    }
}

int DesktopNotifications::ShowDue() {
    HearClicksKeptForTheGame();
    const int64_t now = now_().SecondsSinceEpoch();
    int shownNow = 0;
    failedToShow_ = 0;
    for (const auto& entry : schedule_.All()) {
        const RepeatingNotification& n = entry.notification;
        auto due = NotificationSchedule::LatestShowing(n.firstTrigger.SecondsSinceEpoch(),
                                                       n.intervalSeconds, now);
        if (!due || (entry.lastShown && *entry.lastShown >= *due)) continue;
        // Claimed before it is shown: a second process (the reminder timer) that polls at the
        // same moment then skips it.
        if (!schedule_.Claim(n.id, *due)) continue;
        auto prior = serverIdOf_.find(n.id);
        const uint32_t serverId =
            notifier_.Show(n.title, n.text, prior == serverIdOf_.end() ? 0 : prior->second);
        if (serverId == 0) {
            // No notification service (yet): the showing is not lost, a later poll tries it.
            schedule_.Unclaim(n.id, *due, entry.lastShown);
            ++failedToShow_;
            continue;
        }
        ++shownNow;
        if (prior != serverIdOf_.end()) {
            shown_.erase(prior->second);
            gone_.erase(prior->second);
        }
        serverIdOf_[n.id] = serverId;
        ReceivedNotification r{n.id, n.title, n.text};
        shown_[serverId] = r;
        if (handleReceived_ && received_) received_({r});
    }
    return shownNow;
}

void DesktopNotifications::OnClicked(uint32_t serverId) {
    auto it = shown_.find(serverId);
    if (it == shown_.end()) return;  // another program's notification, or one of a past run
    answer_ = Answer::Clicked;
    const ReceivedNotification clicked = it->second;  // the handler may show or cancel
    if (keepClicks_)
        schedule_.NoteClick(clicked.id);
    else if (clicked_)
        clicked_(clicked);
    if (foreground_) foreground_();
}

void DesktopNotifications::OnClosed(uint32_t serverId) {
    if (!shown_.count(serverId)) return;
    gone_.insert(serverId);
    // A click is often followed by the closing of what was clicked: the click is the answer.
    if (answer_ == Answer::None) answer_ = Answer::Closed;
}

DesktopNotifications::Answer DesktopNotifications::WaitForAnswer(int timeoutMs) {
    if (shown_.empty()) return answer_;
    notifier_.PumpUntil([this] { return answer_ != Answer::None; }, timeoutMs);
    return answer_;
}

void DesktopNotifications::CloseShown() {
    for (const auto& [serverId, notification] : shown_)
        if (gone_.insert(serverId).second) notifier_.Close(serverId);
}

std::optional<int64_t> DesktopNotifications::SecondsToNextShowing() const {
    const int64_t now = now_().SecondsSinceEpoch();
    std::optional<int64_t> soonest;
    for (const auto& entry : schedule_.All()) {
        const RepeatingNotification& n = entry.notification;
        const int64_t first = n.firstTrigger.SecondsSinceEpoch();
        auto latest = NotificationSchedule::LatestShowing(first, n.intervalSeconds, now);
        int64_t next = first;
        if (latest && entry.lastShown && *entry.lastShown >= *latest) {
            if (n.intervalSeconds <= 0) continue;  // shown once, and that was it
            next = *latest + n.intervalSeconds;
        } else if (latest) {
            next = now;  // due and not shown yet
        }
        const int64_t wait = next > now ? next - now : 0;
        if (!soonest || wait < *soonest) soonest = wait;
    }
    return soonest;
}

void DesktopNotifications::Start(Scheduler& scheduler, const void* owner) {
    scheduler_ = &scheduler;
    owner_ = owner;
    Restart();
}

void DesktopNotifications::Restart() {
    if (!scheduler_) return;
    scheduler_->Stop(timer_);
    timer_ = scheduler_->Start(owner_, ShowWhenDue());
}

Task DesktopNotifications::ShowWhenDue() {
    for (;;) {
        ShowDue();
        const int64_t wait = std::clamp<int64_t>(SecondsToNextShowing().value_or(60), 1, 60);
        co_await WaitRealSeconds{static_cast<float>(wait)};
    }
}
