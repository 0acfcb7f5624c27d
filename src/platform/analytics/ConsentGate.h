// The player's analytics consent, kept in the settings store under "analytics_consent" (1 on,
// anything else off; off until the player turns it on). Reports pass to the outbox only while
// it is on; nothing is kept on disk without consent. Poll, once a frame or so on the main
// thread, tells the owner when the setting changed, so that turning it off clears the outbox
// and stops the sender, and then says in the log that the player agreed or withdrew (the
// state at start is no news).
#pragma once

#include <functional>
#include <optional>

#include "platform/analytics/IEventSink.h"

class ILog;
class ISettingsStore;

class ConsentGate : public IEventSink {
  public:
    static constexpr const char* kConsentKey = "analytics_consent";

    // `store`, `next` and `log` (may be null) must outlive the gate; `onChange` (may be empty)
    // hears the state at the first Poll and then every change.
    ConsentGate(const ISettingsStore& store, IEventSink& next, std::function<void(bool)> onChange,
                ILog* log = nullptr)
        : store_(store), next_(next), onChange_(std::move(onChange)), log_(log) {}

    bool Consent() const;  // read afresh from the store
    void Put(const AnalyticsEvent& event) override;
    void Poll();

  private:
    const ISettingsStore& store_;
    IEventSink& next_;
    std::function<void(bool)> onChange_;
    ILog* log_;
    std::optional<bool> last_;  // the state last told to onChange_
};
