// A product-analytics service that records events and user properties instead of sending them.
// The API key is kept for tests to check and never appears in the recorded reports.
#pragma once

#include <string>
#include <variant>

#include "platform/IProductAnalytics.h"
#include "platform/fakes/AnalyticsRecorder.h"

class RecordingProductAnalytics : public IProductAnalytics {
  public:
    static constexpr const char* kService = "product-analytics";
    explicit RecordingProductAnalytics(AnalyticsRecorder& recorder) : recorder_(recorder) {}

    bool diagnosticLogging = false;
    int initializeCalls = 0;
    std::string apiKey;  // the key of the last Initialize

    void EnableDiagnosticLogging(bool on) override { diagnosticLogging = on; }
    void Initialize(const std::string& key) override {
        ++initializeCalls;
        apiKey = key;
    }
    void LogEvent(const std::string& name) override { recorder_.Add(kService, name, {}); }
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [key, value] : properties) p[key] = ToJson(value);
        recorder_.Add(kService, name, std::move(p));
    }
    // Recorded as the report "user_property" with the one property set.
    void SetUserProperty(const std::string& name, const UserPropertyValue& value) override {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        if (auto* s = std::get_if<std::string>(&value))
            p[name] = *s;
        else if (auto* i = std::get_if<int>(&value))
            p[name] = *i;
        else
            p[name] = AnalyticsRecorder::Number(std::get<float>(value));
        recorder_.Add(kService, "user_property", std::move(p));
    }

  private:
    static nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return AnalyticsRecorder::Number(std::get<float>(v));
    }
    AnalyticsRecorder& recorder_;
};
