// The event-analytics service of the desktop build: each named event with its (parameter,
// value) pairs goes into the local event sink.
#pragma once

#include <string>
#include <vector>

#include "platform/IEventAnalytics.h"
#include "platform/analytics/IEventSink.h"

class EventAnalyticsAdapter : public IEventAnalytics {
  public:
    static constexpr const char* kService = "event-analytics";
    static constexpr const char* kParameterCharacter = "character";
    // `sink` must outlive the adapter; `also` (may be null) gets every call as well.
    explicit EventAnalyticsAdapter(IEventSink& sink, IEventAnalytics* also = nullptr)
        : sink_(sink), also_(also) {}

    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    std::string ParameterCharacter() const override { return kParameterCharacter; }

  private:
    IEventSink& sink_;
    IEventAnalytics* also_;
};
