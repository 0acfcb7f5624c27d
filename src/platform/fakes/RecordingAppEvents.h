// An app-events service that records activations and app events instead of sending them.
// Initialisation completes at once by default; a test that wants to hold it sets
// `completeAtOnce` to false and later calls CompleteInitialize.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/IAppEvents.h"
#include "platform/fakes/AnalyticsRecorder.h"

class RecordingAppEvents : public IAppEvents {
  public:
    static constexpr const char* kService = "app-events";
    explicit RecordingAppEvents(AnalyticsRecorder& recorder) : recorder_(recorder) {}

    bool initialized = false;
    bool completeAtOnce = true;
    int initializeCalls = 0;
    int activations = 0;

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitComplete) override {
        ++initializeCalls;
        pending_.push_back(std::move(onInitComplete));
        if (completeAtOnce) CompleteInitialize();
    }
    // Marks the service initialised and runs the completions waiting for it, oldest first.
    void CompleteInitialize() {
        initialized = true;
        auto waiting = std::move(pending_);
        pending_.clear();
        for (auto& done : waiting)
            if (done) done();
    }
    size_t PendingInitializations() const { return pending_.size(); }

    // Recorded as the report "activate_app" without properties.
    void ActivateApp() override {
        ++activations;
        recorder_.Add(kService, "activate_app", {});
    }
    // Recorded with the value to sum first (as "valueToSum", when given), then the parameters.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        if (valueToSum) p["valueToSum"] = AnalyticsRecorder::Number(*valueToSum);
        for (const auto& [key, value] : parameters) p[key] = value;
        recorder_.Add(kService, name, std::move(p));
    }

  private:
    AnalyticsRecorder& recorder_;
    std::vector<std::function<void()>> pending_;
};
