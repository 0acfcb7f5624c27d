// The local-notification service of the desktop build. Schedules live in the settings
// database (replaced by id); while the game runs, each showing is shown when it comes due
// through the desktop's notification service, and a click on a shown reminder raises the
// clicked event and brings the game forward. `sudoku --remind` runs one Poll without the game,
// for a user timer, and waits for the player's answer to what it showed.
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/INotifications.h"
#include "platform/Scheduler.h"

class FreedesktopNotifier;
class NotificationSchedule;
class ILog;

class DesktopNotifications : public INotifications {
  public:
    using NowFunction = std::function<LocalDateTime()>;
    static LocalDateTime SystemLocalNow();  // the machine's wall clock in its time zone

    // None of the three is owned; all must outlive the service. `now` defaults to the system's
    // local time.
    DesktopNotifications(NotificationSchedule& schedule, FreedesktopNotifier& notifier, ILog* log,
                         NowFunction now = {});
    ~DesktopNotifications() override;

    void Initialize(bool willHandleReceivedNotifications, int startId,
                    bool incrementalIds) override;
    void ScheduleRepeating(const RepeatingNotification& notification) override;
    void Cancel(int id) override;
    // A handler set hears at once the clicks that `sudoku --remind` kept for the game.
    void SetClickedHandler(ClickedHandler handler) override;
    void SetReceivedHandler(ReceivedHandler handler) override { received_ = std::move(handler); }
    // Told of every click on one of this service's notifications, after the game's handler:
    // the player asked for the game, so its window comes forward. May be empty.
    void SetForegroundHandler(std::function<void()> handler) { foreground_ = std::move(handler); }

    // What the player did with the notifications shown by this service so far.
    enum class Answer { None, Clicked, Closed };
    Answer answer() const { return answer_; }
    // Waits, blocking, until the player clicks or closes one of them (expired counts as
    // closed) or `timeoutMs` have passed; for `sudoku --remind`, which has nothing else to do.
    Answer WaitForAnswer(int timeoutMs);
    // Takes the notifications this service showed and that are still there (not expired,
    // dismissed or closed after a click) off the desktop: a process that stops listening
    // leaves no reminder whose click would reach nobody.
    void CloseShown();

    // Delivers the clicks that have arrived; cheap, for every frame.
    void PumpClicks();
    // Delivers the clicks on reminders that another process (`sudoku --remind`) showed and kept
    // for the game (NotificationSchedule::NoteClick); once the game hears clicks at all. Also
    // done at every look at the schedule.
    void HearClicksKeptForTheGame();
    // For `sudoku --remind`, which is not the game: a click on what it shows is kept for the
    // game instead of going to a handler here.
    void KeepClicksForTheGame() { keepClicks_ = true; }
    // Shows every showing that has come due and was not shown yet; returns how many it showed.
    // One that could not be shown stays due, for the next poll.
    int ShowDue();
    int failedToShow() const { return failedToShow_; }  // due but not shown at the last ShowDue
    int Poll() {
        PumpClicks();
        return ShowDue();
    }
    // Seconds from now to the next showing that is not shown yet (0: one is due); none when
    // nothing is scheduled.
    std::optional<int64_t> SecondsToNextShowing() const;
    // Shows what comes due while the game runs: a sequence of `owner` that sleeps until the
    // next showing (at most a minute, so that a changed wall clock is noticed) and is
    // restarted whenever the schedule changes.
    void Start(Scheduler& scheduler, const void* owner);

  private:
    Task ShowWhenDue();
    void Restart();
    void OnClicked(uint32_t serverId);
    void OnClosed(uint32_t serverId);

    NotificationSchedule& schedule_;
    FreedesktopNotifier& notifier_;
    ILog* log_;
    NowFunction now_;
    bool handleReceived_ = false;
    ClickedHandler clicked_;
    ReceivedHandler received_;
    std::function<void()> foreground_;
    Answer answer_ = Answer::None;
    bool keepClicks_ = false;
    std::map<uint32_t, ReceivedNotification> shown_;  // by the notification server's id
    std::set<uint32_t> gone_;  // of those, the ones off the desktop (closed, expired, dismissed)
    std::map<int, uint32_t> serverIdOf_;  // our id -> the server's, for replacing
    Scheduler* scheduler_ = nullptr;      // set by Start
    const void* owner_ = nullptr;
    Scheduler::Id timer_ = 0;
    int failedToShow_ = 0;
};
