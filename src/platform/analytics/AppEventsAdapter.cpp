#include "platform/analytics/AppEventsAdapter.h"

// The mirror is initialised with an empty completion: the game's completion must run once,
// and it runs here.
void AppEventsAdapter::Initialize(std::function<void()> onInitComplete) {
    initialized_ = true;
    if (also_ && !also_->IsInitialized()) also_->Initialize({});
    if (onInitComplete) onInitComplete();
}

void AppEventsAdapter::ActivateApp() {
    sink_.Put({kService, "activate_app", "activate_app", nlohmann::ordered_json::object()});
    if (also_) also_->ActivateApp();
}

void AppEventsAdapter::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const AppEventParameters& parameters) {
    AnalyticsEvent e{kService, "event", name, nlohmann::ordered_json::object()};
    if (valueToSum) e.properties["valueToSum"] = AnalyticsEvent::Number(*valueToSum);
    for (const auto& [key, value] : parameters) e.properties[key] = value;
    sink_.Put(e);
    if (also_) also_->LogAppEvent(name, valueToSum, parameters);
}
