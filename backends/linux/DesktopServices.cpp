#include "backends/linux/DesktopServices.h"

#include "backends/curl/AnalyticsSender.h"
#include "backends/linux/DesktopLightSensor.h"
#include "backends/linux/DesktopNotifications.h"
#include "backends/linux/FreedesktopNotifier.h"
#include "backends/sqlite/AnalyticsOutbox.h"
#include "backends/sqlite/NotificationSchedule.h"
#include "platform/Config.h"
#include "platform/FrameHook.h"
#include "platform/ILog.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/analytics/AppEventsAdapter.h"
#include "platform/analytics/ConsentGate.h"
#include "platform/analytics/EventAnalyticsAdapter.h"
#include "platform/analytics/ProductAnalyticsAdapter.h"
#include "platform/ingame/InGameAdService.h"
#include "platform/noads/NoAdService.h"

DesktopServices::DesktopServices(const Config& config, const ISettingsStore& store, ILog* log,
                                 DesktopServicesOptions o)
    : log_(log) {
    if (o.notifications) {
        schedule_ = NotificationSchedule::Open(o.settingsFile, log);
        notifier_ = std::make_unique<FreedesktopNotifier>(o.sessionBus, log);
        notifier_->SetIconFile(o.notificationIcon);
        notifications_ = std::make_unique<DesktopNotifications>(*schedule_, *notifier_, log);
        notifications_->SetForegroundHandler(o.foreground);
    }
    if (o.lightSensor)
        light_ = std::make_unique<DesktopLightSensor>(o.systemBus, o.sessionBus, log);
    if (o.wake) {
        if (notifier_) notifier_->WakeOnSignal(o.wake);
        if (light_) light_->WakeOnSignal(o.wake);
    }

    if (o.ads == DesktopServicesOptions::Ads::Test) {
        InGameAdService::Options ad;
        ad.fail = config.Get("ad_fail") == "1";
        ad.covered = o.adCovered;
        testAds_ = std::make_unique<InGameAdService>(ad, log);
    } else if (o.ads == DesktopServicesOptions::Ads::AdFree) {
        noAds_ = std::make_unique<NoAdService>(log);
    }

    outbox_ = AnalyticsOutbox::Open(o.settingsFile, log);
    gate_ = std::make_unique<ConsentGate>(
        store, *outbox_, [this](bool on) { ConsentChanged(on); }, log_);
    endpoint_ = config.Get("analytics_endpoint");
    apiKey_ = config.Get("analytics_api_key");
    product_ = std::make_unique<ProductAnalyticsAdapter>(*gate_, o.productMirror);
    event_ = std::make_unique<EventAnalyticsAdapter>(*gate_, o.eventMirror);
    appEvents_ = std::make_unique<AppEventsAdapter>(*gate_, o.appEventsMirror);
}

// The game is quitting: the reminders it showed leave the desktop with it. A click on one of
// them later would reach nobody (the notification service answers the process that showed it),
// while the timer's `sudoku --remind` shows the next day's with a click that starts the game.
DesktopServices::~DesktopServices() {
    if (notifications_) notifications_->CloseShown();
}

void DesktopServices::Fill(Services& s) const {
    if (notifications_) s.notifications = notifications_.get();
    if (testAds_) s.ads = testAds_.get();
    if (noAds_) s.ads = noAds_.get();
    s.productAnalytics = product_.get();
    s.eventAnalytics = event_.get();
    s.appEvents = appEvents_.get();
    if (light_) s.light = light_.get();
}

void DesktopServices::Start(Runtime& rt) {
    rt.scene().root().AddChild("desktopServices")->Add<FrameHook>([this] { EveryFrame(); });
    if (notifications_) notifications_->Start(rt.scheduler(), &rt.scene().root());
    EveryFrame();
}

void DesktopServices::HearClicksKeptForTheGame() {
    if (notifications_) notifications_->HearClicksKeptForTheGame();
}

void DesktopServices::EveryFrame() {
    gate_->Poll();
    if (notifications_) notifications_->PumpClicks();
    if (sender_) sender_->DrainLog();
}

// Turning consent off forgets every report not yet sent; nothing leaves without consent.
void DesktopServices::ConsentChanged(bool on) {
    if (on && !sender_ && !endpoint_.empty()) {
        AnalyticsSender::Options send;
        send.endpoint = endpoint_;
        send.apiKey = apiKey_;
        sender_ = std::make_unique<AnalyticsSender>(*outbox_, send, log_);
    }
    if (sender_) sender_->SetConsent(on);
    if (!on) outbox_->Clear();
}

DesktopServices::Reminded DesktopServices::Remind(const std::filesystem::path& settingsFile,
                                                  ILog* log, int answerWaitMs,
                                                  const std::string& sessionBus,
                                                  const std::string& iconFile) {
    auto schedule = NotificationSchedule::Open(settingsFile, log);
    FreedesktopNotifier notifier(sessionBus, log);
    notifier.SetIconFile(iconFile);
    DesktopNotifications notifications(*schedule, notifier, log);
    // The click is the game's to hear (the reminder's tap is noted in analytics): kept for the
    // game that it starts or brings forward.
    notifications.KeepClicksForTheGame();
    Reminded r;
    r.shown = notifications.Poll();
    r.failed = notifications.failedToShow() > 0;
    if (r.shown == 0) return r;
    using Answer = DesktopNotifications::Answer;
    const Answer answer = notifications.WaitForAnswer(answerWaitMs);
    r.clicked = answer == Answer::Clicked;
    if (answer == Answer::None) {
        notifications.CloseShown();
        if (log) log->Line("Reminder: no answer in time; taken off the desktop");
    }
    return r;
}
