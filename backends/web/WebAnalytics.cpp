/*
 * Carries the game's reports to the page and the page's events back. The adapters work behind the
 * consent gate, the outbox holds the reports in memory, a keeper passes its changes on to the
 * page, and the sender posts from it. The constructor asks the page for reports kept earlier,
 * which come back through Loaded; Start then begins the consent polling. The page calls in through
 * the exported C functions at the end, which find the one instance in g_analytics and do nothing
 * without it.
 */
#include "backends/web/WebAnalytics.h"

#include <emscripten.h>

#include "backends/web/PageBridge.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/Config.h"
#include "platform/FrameHook.h"
#include "platform/ILog.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/analytics/AppEventsAdapter.h"
#include "platform/analytics/ConsentGate.h"
#include "platform/analytics/EventAnalyticsAdapter.h"
#include "platform/analytics/OutboxSender.h"
#include "platform/analytics/ProductAnalyticsAdapter.h"
#include "platform/analytics/Reports.h"

namespace {

// What a page may still send while it goes away, in all (the browser's keepalive limit is
// 64 KiB for every request in flight together).
constexpr size_t kFarewellBytes = 60000;

WebAnalytics* g_analytics = nullptr;  // the one instance, for the page's calls

// A list of texts as JSON, for the page.
std::string Json(const std::vector<std::string>& texts) {
    // With the replace handler a text of broken UTF-8 gets substitute characters; the default
    // handler would throw. The indent of -1 keeps the JSON on one line.
    return nlohmann::json(texts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A steady clock never runs backwards, so setting the system time does not upset the sender's
// waits.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Keeps the page's copy of the outbox in step with the one in memory.
class WebAnalytics::PageKeeper : public MemoryOutbox::Keeper {
  public:
    explicit PageKeeper(WebAnalytics& owner) : owner_(owner) {}
    void Added(const MemoryOutbox::Kept& r) override {
        // A double holds whole milliseconds exactly up to 2^53.
        sudoku_outbox_put(r.id.c_str(), static_cast<double>(r.timeMs), r.json.c_str());
    }
    void Removed(const std::vector<std::string>& ids) override {
        sudoku_outbox_remove(Json(ids).c_str());
    }
    void Cleared() override {
        // The read was asked for before this clearing, so its answer may still bring the reports
        // deleted here; Loaded drops them when it sees the mark.
        if (owner_.loadPending_) owner_.discardLoad_ = true;
        sudoku_outbox_clear();
    }

  private:
    WebAnalytics& owner_;
};

WebAnalytics::WebAnalytics(const Config& config, const ISettingsStore& store, ILog* log, Mirrors m)
    : log_(log),
      endpoint_(config.Get("analytics_endpoint")),
      apiKey_(config.Get("analytics_api_key")) {
    g_analytics = this;
    // Each part holds a pointer or reference to those made before it: the outbox to the keeper,
    // the gate to the outbox, the adapters to the gate. Members are destroyed in reverse order of
    // declaration, so in the header the keeper must stay ahead of the outbox, and the outbox ahead
    // of the gate and the sender.
    keeper_ = std::make_unique<PageKeeper>(*this);
    outbox_ =
        std::make_unique<MemoryOutbox>(OutboxLimits{}, MemoryOutbox::NowMs{}, keeper_.get(), log);
    gate_ = std::make_unique<ConsentGate>(
        store, *outbox_, [this](bool on) { ConsentChanged(on); }, log_);
    product_ = std::make_unique<ProductAnalyticsAdapter>(*gate_, m.product);
    event_ = std::make_unique<EventAnalyticsAdapter>(*gate_, m.event);
    appEvents_ = std::make_unique<AppEventsAdapter>(*gate_, m.appEvents);
    if (!endpoint_.empty() && !reports::EndpointAllowed(endpoint_) && log_)
        log_->Line("analytics: the collector address is not https; nothing is sent");
    sudoku_outbox_load();
}

WebAnalytics::~WebAnalytics() {
    // A newer instance may have taken the pointer over; it is cleared only when it is still this
    // one's.
    if (g_analytics == this) g_analytics = nullptr;
}

// The bundle gets plain pointers and this object keeps the ownership, so it must outlive their
// use.
void WebAnalytics::Fill(Services& s) const {
    s.productAnalytics = product_.get();
    s.eventAnalytics = event_.get();
    s.appEvents = appEvents_.get();
}

// The frame hook holds `this`, so this object must also outlive the node added here.
void WebAnalytics::Start(Runtime& rt) {
    // The consent setting is read in every frame the game runs anyway.
    rt.scene().root().AddChild("webAnalytics")->Add<FrameHook>([this] { gate_->Poll(); });
    sudoku_analytics_listen();
    gate_->Poll();
}

// Turning consent off forgets every report not yet sent; nothing leaves without consent.
void WebAnalytics::ConsentChanged(bool on) {
    // The sender is made once and stays through later withdrawals, which only switch it off. While
    // the endpoint is refused, sender_ stays null: reports can gather in the outbox, but none is
    // posted.
    if (on && !sender_ && reports::EndpointAllowed(endpoint_)) {
        auto post = [this](int ticket, const std::string& body) {
            sudoku_analytics_post(ticket, endpoint_.c_str(), apiKey_.c_str(), body.c_str());
        };
        sender_ =
            std::make_unique<OutboxSender>(*outbox_, OutboxSender::Options{}, post, SteadyMs, log_);
    }
    if (sender_) sender_->SetConsent(on);
    if (!on) outbox_->Clear();
    Arm();
}

void WebAnalytics::Arm() {
    // No round to wait for goes to the page as -1, which keeps it apart from 0.
    const auto next = sender_ ? sender_->NextTickMs() : std::nullopt;
    sudoku_analytics_timer(next ? static_cast<double>(*next) : -1.0);
}

void WebAnalytics::Loaded(const std::string& text) {
    // Both marks are reset before the early return, so the answer counts as arrived even when it
    // is dropped.
    const bool discard = discardLoad_;
    loadPending_ = false;
    discardLoad_ = false;
    if (discard || !gate_->Consent()) return;  // cleared since, or to be cleared at the first poll
    std::vector<MemoryOutbox::Kept> kept;
    // Unreadable or empty text gives a discarded value here instead of an exception, and then no
    // row is taken. Rows are checked one by one: ["a", 5, "{}"] is kept, while ["a", "5", "{}"] is
    // skipped without losing its neighbours.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_array())
        for (const auto& row : doc)
            if (row.is_array() && row.size() == 3 && row[0].is_string() && row[1].is_number() &&
                row[2].is_string())
                kept.push_back(
                    {row[0].get<std::string>(), row[1].get<int64_t>(), row[2].get<std::string>()});
    outbox_->Restore(std::move(kept));
    if (log_ && outbox_->Count())
        log_->Line("analytics: " + std::to_string(outbox_->Count()) + " reports wait to be sent");
}

void WebAnalytics::Answered(int ticket, int status, const std::string& error) {
    if (sender_) sender_->Answer(ticket, status, error);
    // An answer can change when the next round is due, so the timer is set anew.
    Arm();
}

void WebAnalytics::Tick() {
    gate_->Poll();  // a consent changed in a frame not yet run is heard before anything is sent
    if (sender_) sender_->Tick();
    Arm();
}

void WebAnalytics::Hidden() {
    gate_->Poll();
    if (sender_) sender_->SendNow();
    Arm();
}

void WebAnalytics::Farewell() {
    gate_->Poll();
    if (!sender_) return;
    // 60000 of the 65536 bytes in 64 KiB leaves 5536 over. The timer is not set again, as the page
    // is going away.
    const auto bodies = sender_->Farewell(kFarewellBytes);
    if (!bodies.empty())
        sudoku_analytics_farewell(endpoint_.c_str(), apiKey_.c_str(), Json(bodies).c_str());
}

extern "C" {
// Nothing in C++ calls these functions; EMSCRIPTEN_KEEPALIVE keeps the linker from dropping them,
// and extern "C" keeps their names plain for the page.
EMSCRIPTEN_KEEPALIVE void web_analytics_loaded(const char* json) {
    if (g_analytics) g_analytics->Loaded(json ? json : "");
}
EMSCRIPTEN_KEEPALIVE void web_analytics_answer(int ticket, int status, const char* error) {
    if (g_analytics) g_analytics->Answered(ticket, status, error ? error : "");
}
EMSCRIPTEN_KEEPALIVE void web_analytics_tick() {
    if (g_analytics) g_analytics->Tick();
}
EMSCRIPTEN_KEEPALIVE void web_analytics_hidden() {
    if (g_analytics) g_analytics->Hidden();
}
EMSCRIPTEN_KEEPALIVE void web_analytics_farewell() {
    if (g_analytics) g_analytics->Farewell();
}
}
