// The local notifications the game has scheduled, kept in their own table of the settings
// database so that `sudoku --remind` (another process) sees the same schedule. Scheduling an
// id again replaces its entry; which showing of each was shown last is kept as well, and is
// claimed atomically, so the game and a reminder timer never show the same showing twice; and
// the clicks on what the timer showed wait there for the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/INotifications.h"

class ILog;
struct sqlite3;

class NotificationSchedule {
  public:
    struct Entry {
        RepeatingNotification notification;
        std::optional<int64_t> lastShown;  // wall-clock seconds of the showing shown last
    };

    // Opens or creates the table in the database at `path`; a file that cannot be used leaves
    // the schedule in memory for this run, with a log line. `log` may be null.
    static std::unique_ptr<NotificationSchedule> Open(const std::filesystem::path& path, ILog* log);
    ~NotificationSchedule();
    NotificationSchedule(const NotificationSchedule&) = delete;
    NotificationSchedule& operator=(const NotificationSchedule&) = delete;

    // Replaces the entry of the notification's id; when it had been shown, that is kept, so a
    // showing already shown is not shown again after a reschedule.
    void Replace(const RepeatingNotification& notification);
    void Cancel(int id);
    std::vector<Entry> All() const;  // by id
    // Records showing `at` (wall-clock seconds) of `id` as shown; true when this call did so,
    // false when it or a later showing had already been recorded (here or by another process).
    bool Claim(int id, int64_t at);
    // Undoes Claim(id, at) for a showing that could not be shown (no notification service),
    // so that a later poll tries it again; `before` is the entry's lastShown before the claim.
    void Unclaim(int id, int64_t at, std::optional<int64_t> before);
    // A click on notification `id` shown by a process that is not the game (`sudoku --remind`),
    // kept for the game, which that click started or brought forward.
    void NoteClick(int id);
    // The ids of the clicks noted so far, oldest first; taken, so that each is heard once.
    std::vector<int> TakeClicks();

    // The latest showing at or before `now` of a notification first shown at `first` and then
    // every `interval` seconds; none before the first. All in wall-clock seconds.
    static std::optional<int64_t> LatestShowing(int64_t first, int64_t interval, int64_t now);

  private:
    explicit NotificationSchedule(ILog* log) : log_(log) {}
    bool OpenDb(const std::string& name);
    void Log(const std::string& line) const;

    ILog* log_;
    sqlite3* db_ = nullptr;
};
