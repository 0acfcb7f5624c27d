// The three analytics services of the web build, as on the desktop: one local event model
// behind the player's consent, an outbox kept in the browser's IndexedDB (store "outbox",
// mirrored in memory), and a sender that posts batches with fetch (keepalive) to the
// collector when `analytics_endpoint` is set. Without consent nothing is kept or sent, and
// withdrawing it deletes what was kept. The page's half is the site's analytics.js
// (window.sudokuAnalytics).
#pragma once

#include <memory>
#include <string>

#include "platform/analytics/MemoryOutbox.h"

class AppEventsAdapter;
class Config;
class ConsentGate;
class EventAnalyticsAdapter;
class IAppEvents;
class IEventAnalytics;
class ILog;
class IProductAnalytics;
class ISettingsStore;
class OutboxSender;
class ProductAnalyticsAdapter;
class Runtime;
struct Services;

// The driver's recording services: they see every report, whatever the consent says.
struct WebAnalyticsMirrors {
    IProductAnalytics* product = nullptr;
    IEventAnalytics* event = nullptr;
    IAppEvents* appEvents = nullptr;
};

class WebAnalytics {
  public:
    using Mirrors = WebAnalyticsMirrors;

    // `config`, `store` and `log` (may be null) must outlive the services. Asks the page for
    // the reports an earlier visit kept; they join the outbox when they arrive. One at a time.
    WebAnalytics(const Config& config, const ISettingsStore& store, ILog* log,
                 Mirrors mirrors = {});
    ~WebAnalytics();
    WebAnalytics(const WebAnalytics&) = delete;
    WebAnalytics& operator=(const WebAnalytics&) = delete;

    // Puts the three analytics services into the bundle.
    void Fill(Services& services) const;
    // Starts the upkeep in the runtime's scene (the consent setting, read every frame) and the
    // page's listeners (the page hidden, the page going away).
    void Start(Runtime& rt);

    // What the page tells: the kept reports read (a JSON array of [id, time, text]), the
    // answer to a request, the sender's timer, the page hidden, the page going away.
    void Loaded(const std::string& json);
    void Answered(int ticket, int status, const std::string& error);
    void Tick();
    void Hidden();
    void Farewell();

    MemoryOutbox& outbox() { return *outbox_; }

  private:
    class PageKeeper;
    void ConsentChanged(bool on);
    void Arm();  // sets the page's timer for the sender's next round

    ILog* log_;
    std::string endpoint_;
    std::string apiKey_;        // never logged
    bool loadPending_ = true;   // the page is still reading the kept reports
    bool discardLoad_ = false;  // cleared meanwhile: what the read brings is stale
    std::unique_ptr<PageKeeper> keeper_;
    std::unique_ptr<MemoryOutbox> outbox_;
    std::unique_ptr<ConsentGate> gate_;
    std::unique_ptr<OutboxSender> sender_;  // made at the first consent, when an endpoint is set
    std::unique_ptr<ProductAnalyticsAdapter> product_;
    std::unique_ptr<EventAnalyticsAdapter> event_;
    std::unique_ptr<AppEventsAdapter> appEvents_;
};
