#include "platform/analytics/ConsentGate.h"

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
    last_ = now;
    if (onChange_) onChange_(now);
}
