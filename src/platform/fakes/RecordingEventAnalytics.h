// An event-analytics service that records its events instead of sending them.
#pragma once

#include "platform/IEventAnalytics.h"
#include "platform/fakes/AnalyticsRecorder.h"

class RecordingEventAnalytics : public IEventAnalytics {
  public:
    static constexpr const char* kService = "event-analytics";
    explicit RecordingEventAnalytics(AnalyticsRecorder& recorder) : recorder_(recorder) {}

    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [key, value] : parameters) p[key] = value;
        recorder_.Add(kService, name, std::move(p));
    }
    std::string ParameterCharacter() const override { return "character"; }

  private:
    AnalyticsRecorder& recorder_;
};
