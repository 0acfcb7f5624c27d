// The product-analytics service of the desktop build: events and user properties go into the
// local event sink. The API key is kept for the sender only and never put into an event.
#pragma once

#include <string>

#include "platform/IProductAnalytics.h"
#include "platform/analytics/IEventSink.h"

class ProductAnalyticsAdapter : public IProductAnalytics {
  public:
    static constexpr const char* kService = "product-analytics";
    // `sink` must outlive the adapter. `also` (may be null) gets every call as well, so that the
    // headless driver can show what the game reported whatever the player's consent says.
    explicit ProductAnalyticsAdapter(IEventSink& sink, IProductAnalytics* also = nullptr)
        : sink_(sink), also_(also) {}

    // The service's own diagnostics: the local model has none beyond the driver's `events`, so
    // the flag is only kept.
    void EnableDiagnosticLogging(bool on) override;
    void Initialize(const std::string& apiKey) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;
    void SetUserProperty(const std::string& name, const UserPropertyValue& value) override;

    bool initialized() const { return initialized_; }
    bool diagnosticLogging() const { return diagnostics_; }

  private:
    IEventSink& sink_;
    IProductAnalytics* also_;
    bool initialized_ = false;
    bool diagnostics_ = false;
};
