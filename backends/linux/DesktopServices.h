// The real services of the desktop build that live outside SDL, made once by main() and
// handed to the game through the services bundle: desktop notifications with their schedule,
// the light sensor, the ad service (ad-free, or the in-game test ads), and the three analytics
// services over one outbox with its consent gate and sender. Their upkeep runs in the frames the
// game runs anyway; an idle game is woken only for a due reminder or a D-Bus signal (a click, a
// change of light).
#pragma once

#include <filesystem>
#include <functional>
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
class NoAdService;
class NotificationSchedule;
class ProductAnalyticsAdapter;
class Runtime;
struct Services;

struct DesktopServicesOptions {
    std::filesystem::path settingsFile;  // the settings database, shared with the store
    std::string sessionBus;              // D-Bus addresses; "" for the user's and the system's
    std::string systemBus;
    bool lightSensor = true;    // false when the caller brings its own (--lux)
    bool notifications = true;  // false: the caller brings its own (the driver's)
    // Which ad service to make: the ad-free one, the in-game test ads, or none at all when the
    // caller brings its own (the driver's).
    enum class Ads { AdFree, Test, Own } ads = Ads::AdFree;
    // The game to the background (true) while a test ad covers it, and back (false).
    std::function<void(bool)> adCovered;
    // Wakes the main loop from another thread (a D-Bus signal has arrived); may be empty.
    std::function<void()> wake;
    // Brings the game's window forward: the player clicked one of its reminders. May be empty.
    std::function<void()> foreground;
    // The game's icon (a PNG) for the reminders; the desktop id's themed icon when empty.
    std::string notificationIcon;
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

    // Puts the three analytics services and what else was made (notifications, ads, the light
    // sensor) into the bundle; leaves the other slots alone.
    void Fill(Services& services) const;
    // Starts the upkeep in the runtime's scene: due reminders and their clicks, the consent
    // setting, and the sender's log lines.
    void Start(Runtime& rt);
    // What the upkeep does in every frame; cheap.
    void EveryFrame();
    // The clicks on reminders that `sudoku --remind` showed go to the game now (a later launch
    // has arrived, perhaps from such a click) rather than at the next look at the schedule.
    void HearClicksKeptForTheGame();

    InGameAdService* testAds() { return testAds_.get(); }  // null when not made
    AnalyticsOutbox& outbox() { return *outbox_; }
    // Made when the player first agrees and an endpoint is set (so an install that never
    // sends loads no network code); null until then.
    AnalyticsSender* sender() { return sender_.get(); }

    // What `sudoku --remind` did.
    struct Reminded {
        int shown = 0;         // notifications shown
        bool failed = false;   // one was due and could not be shown (it stays due)
        bool clicked = false;  // the player clicked one: the game is to start, or come forward
    };
    // `sudoku --remind`: shows the reminders that are due and not yet shown; when it showed
    // one, waits at most `answerWaitMs` for the player to click or close it (a notification
    // still there after that is taken away, as no click on it would reach the game). For a
    // user timer; the game need not run. `iconFile` is the icon shown with it, as
    // notificationIcon.
    static Reminded Remind(const std::filesystem::path& settingsFile, ILog* log, int answerWaitMs,
                           const std::string& sessionBus = "", const std::string& iconFile = "");

  private:
    void ConsentChanged(bool on);

    ILog* log_;
    std::string endpoint_;
    std::string apiKey_;  // never logged
    std::unique_ptr<NotificationSchedule> schedule_;
    std::unique_ptr<FreedesktopNotifier> notifier_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<DesktopLightSensor> light_;
    std::unique_ptr<InGameAdService> testAds_;
    std::unique_ptr<NoAdService> noAds_;
    std::unique_ptr<AnalyticsOutbox> outbox_;
    std::unique_ptr<ConsentGate> gate_;
    std::unique_ptr<AnalyticsSender> sender_;
    std::unique_ptr<ProductAnalyticsAdapter> product_;
    std::unique_ptr<EventAnalyticsAdapter> event_;
    std::unique_ptr<AppEventsAdapter> appEvents_;
};
