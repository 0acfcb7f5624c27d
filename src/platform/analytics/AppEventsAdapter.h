// The app-events service of the desktop build: activations and app events (value to sum and
// parameters) go into the local event sink. Initialisation has nothing to wait for, so it
// completes at once, inside Initialize.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/IAppEvents.h"
#include "platform/analytics/IEventSink.h"

class AppEventsAdapter : public IAppEvents {
  public:
    static constexpr const char* kService = "app-events";
    // `sink` must outlive the adapter; `also` (may be null) gets every call as well.
    explicit AppEventsAdapter(IEventSink& sink, IAppEvents* also = nullptr)
        : sink_(sink), also_(also) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    // Put with the value to sum first (as "valueToSum", when given), then the parameters.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override;

  private:
    IEventSink& sink_;
    IAppEvents* also_;
    bool initialized_ = false;
};
