// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications, as every Linux desktop and notification daemon offers). A
// notification carries a "default" action, so that clicking it is reported back, as is its
// closing (expired, dismissed); both arrive when Pump runs, on its thread. Without a notification
// service a notification is a log line, never an error of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/linux/DbusConnection.h"

class ILog;

class FreedesktopNotifier {
  public:
    using ClickedHandler = std::function<void(uint32_t serverId)>;
    using ClosedHandler = std::function<void(uint32_t serverId)>;
    static constexpr int kCallTimeoutMs = 2000;  // a daemon started on demand needs a moment
    // The game's desktop id, as its desktop file and AppStream data name it.
    static constexpr const char* kDesktopId = "io.github.sudokugame.Sudoku";

    // Connects to the session bus, or to the bus at `busAddress` when it is not empty. `log`
    // may be null and must outlive the notifier.
    FreedesktopNotifier(const std::string& busAddress, ILog* log);
    ~FreedesktopNotifier();
    FreedesktopNotifier(const FreedesktopNotifier&) = delete;
    FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

    // Shows a notification (replacing the one with server id `replaces`, 0 for none); the
    // server's id for it, or 0 when it could not be shown (logged).
    uint32_t Show(const std::string& title, const std::string& text, uint32_t replaces);
    // The icon shown with the notifications: the picture `file` (as a file:// address, which
    // every notification service reads) when it exists; else the desktop id, a name in the
    // icon theme that not every service looks up (dunst as installed does not).
    void SetIconFile(const std::string& file);
    // Takes notification `serverId` off the screen (and out of the desktop's list of them).
    void Close(uint32_t serverId);
    void SetClickedHandler(ClickedHandler handler) { clicked_ = std::move(handler); }
    void SetClosedHandler(ClosedHandler handler) { closed_ = std::move(handler); }
    void Pump();  // delivers the clicks and closings that have arrived; returns at once
    // Delivers them as they arrive until `done` holds or `timeoutMs` have passed (blocking).
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
        return bus_->PumpUntil(done, timeoutMs);
    }
    // Calls `wake` from GLib's D-Bus thread when a click may have arrived (see DbusConnection).
    void WakeOnSignal(std::function<void()> wake) { bus_->WakeOnSignal(std::move(wake)); }

    // The arguments of the Notify call, (susssasa{sv}i), floating.
    static GVariant* NotifyParameters(const std::string& title, const std::string& text,
                                      uint32_t replaces, const std::string& icon = kDesktopId);

  private:
    static void OnSignal(GDBusConnection*, const char*, const char*, const char*, const char*,
                         GVariant* params, void* self);
    static void OnClosed(GDBusConnection*, const char*, const char*, const char*, const char*,
                         GVariant* params, void* self);
    void Log(const std::string& line);

    ILog* log_;
    std::unique_ptr<DbusConnection> bus_;
    unsigned subscription_ = 0;
    unsigned closedSubscription_ = 0;
    ClickedHandler clicked_;
    ClosedHandler closed_;
    std::string icon_ = kDesktopId;
    bool reportedMissing_ = false;  // the missing service is logged once per run
};
