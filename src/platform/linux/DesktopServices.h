// The real services of the desktop build that live outside SDL, made once by main() and
// handed to the game through the services bundle: desktop notifications with their schedule,
// the light sensor, the in-game test ads, and the three analytics services over one outbox
// with its consent gate and sender. Start runs their upkeep once a second on the main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Scheduler.h"

class AnalyticsOutbox;
class AnalyticsSender;
class AppEventsAdapter;
class Config;
class ConsentGate;
class DesktopLightSensor;
class DesktopNotifications;
class EventAnalyticsAdapter;
class FreedesktopNotifier;
class IAppEvents;
class IEventAnalytics;
class ILog;
class IProductAnalytics;
class ISettingsStore;
class InGameAdService;
class NotificationSchedule;
class ProductAnalyticsAdapter;
class Runtime;
struct Services;

struct DesktopServicesOptions {
    std::filesystem::path settingsFile;  // the settings database, shared with the store
    std::string sessionBus;              // D-Bus addresses; "" for the user's and the system's
    std::string systemBus;
    bool lightSensor = true;             // false when the caller brings its own (--lux)
    // The driver's recording services: they see every report, whatever the consent says.
    IProductAnalytics* productMirror = nullptr;
    IEventAnalytics* eventMirror = nullptr;
    IAppEvents* appEventsMirror = nullptr;
};

class DesktopServices {
  public:
    // `config`, `store` and `log` (may be null) must outlive the services.
    DesktopServices(const Config& config, const ISettingsStore& store, ILog* log,
                    DesktopServicesOptions options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Puts notifications, ads, the three analytics services and (when made) the light sensor
    // into the bundle; leaves the other slots alone.
    void Fill(Services& services) const;
    // Starts the upkeep in the runtime's scheduler, owned by the scene's root: due reminders
    // and their clicks, the consent setting, and the sender's log lines.
    void Start(Runtime& rt);

    InGameAdService& ads() { return *ads_; }
    AnalyticsOutbox& outbox() { return *outbox_; }
    AnalyticsSender& sender() { return *sender_; }

    // `sudoku --remind`: shows the reminders that are due and not yet shown, then returns how
    // many it showed. For a user timer; the game need not run.
    static int Remind(const std::filesystem::path& settingsFile, ILog* log,
                      const std::string& sessionBus = "");

  private:
    Task Upkeep();
    void ConsentChanged(bool on);

    ILog* log_;
    std::unique_ptr<NotificationSchedule> schedule_;
    std::unique_ptr<FreedesktopNotifier> notifier_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<DesktopLightSensor> light_;
    std::unique_ptr<InGameAdService> ads_;
    std::unique_ptr<AnalyticsOutbox> outbox_;
    std::unique_ptr<ConsentGate> gate_;
    std::unique_ptr<AnalyticsSender> sender_;
    std::unique_ptr<ProductAnalyticsAdapter> product_;
    std::unique_ptr<EventAnalyticsAdapter> event_;
    std::unique_ptr<AppEventsAdapter> appEvents_;
};
