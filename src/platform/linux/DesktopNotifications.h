// The local-notification service of the desktop build. Schedules live in the settings
// database (replaced by id); while the game runs, Poll (once a second) shows each showing that
// has come due through the desktop's notification service, and a click on a shown reminder
// raises the clicked event. `sudoku --remind` runs one Poll without the game, for a user
// timer. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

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

    void Initialize(bool willHandleReceivedNotifications, int startId, bool incrementalIds) override;
    void ScheduleRepeating(const RepeatingNotification& notification) override;
    void Cancel(int id) override;
    void SetClickedHandler(ClickedHandler handler) override { clicked_ = std::move(handler); }
    void SetReceivedHandler(ReceivedHandler handler) override { received_ = std::move(handler); }

    // Delivers the clicks that have arrived, then shows what is due; returns how many it showed.
    int Poll();
    // Runs Poll once a second of real time, as a sequence of `owner`.
    void Start(Scheduler& scheduler, const void* owner);

  private:
    Task PollEverySecond();
    void OnClicked(uint32_t serverId);

    NotificationSchedule& schedule_;
    FreedesktopNotifier& notifier_;
    ILog* log_;
    NowFunction now_;
    bool handleReceived_ = false;
    ClickedHandler clicked_;
    ReceivedHandler received_;
    std::map<uint32_t, ReceivedNotification> shown_;  // by the notification server's id
    std::map<int, uint32_t> serverIdOf_;              // our id -> the server's, for replacing
};
