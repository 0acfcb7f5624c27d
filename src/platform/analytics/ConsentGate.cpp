#include "platform/analytics/ConsentGate.h"

#include "platform/ILog.h"
#include "platform/ISettingsStore.h"

bool ConsentGate::Consent() const {
    return store_.GetInt(kConsentKey, 0) == 1;
}

void ConsentGate::Put(const AnalyticsEvent& event) {
    if (Consent()) next_.Put(event);
}

void ConsentGate::Poll() {
    const bool now = Consent();
    if (last_ == now) return;
    const bool change = last_.has_value();
    last_ = now;
    if (onChange_) onChange_(now);
    if (log_ && change)
        log_->Line(now ? "analytics: the player agreed; reports are kept and sent"
                       : "analytics: consent withdrawn; the reports not yet sent are deleted");
}
