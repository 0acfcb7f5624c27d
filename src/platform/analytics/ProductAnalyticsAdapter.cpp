#include "platform/analytics/ProductAnalyticsAdapter.h"

void ProductAnalyticsAdapter::EnableDiagnosticLogging(bool on) {
    diagnostics_ = on;
    if (also_) also_->EnableDiagnosticLogging(on);
}

// The key itself is handed to the sender by main() from the build settings; the adapter only
// notes that the game has initialised the service.
void ProductAnalyticsAdapter::Initialize(const std::string& apiKey) {
    initialized_ = true;
    if (also_) also_->Initialize(apiKey);
}

void ProductAnalyticsAdapter::LogEvent(const std::string& name) {
    LogEvent(name, AnalyticsProperties{});
}

void ProductAnalyticsAdapter::LogEvent(const std::string& name,
                                       const AnalyticsProperties& properties) {
    AnalyticsEvent e{kService, "event", name, nlohmann::ordered_json::object()};
    for (const auto& [key, value] : properties) {
        if (auto* s = std::get_if<std::string>(&value))
            e.properties[key] = *s;
        else
            e.properties[key] = AnalyticsEvent::Number(std::get<float>(value));
    }
    sink_.Put(e);
    if (also_) {
        if (properties.empty())
            also_->LogEvent(name);
        else
            also_->LogEvent(name, properties);
    }
}

// A user property is one event of kind "user_property" whose one property is the value.
void ProductAnalyticsAdapter::SetUserProperty(const std::string& name,
                                              const UserPropertyValue& value) {
    AnalyticsEvent e{kService, "user_property", name, nlohmann::ordered_json::object()};
    if (auto* s = std::get_if<std::string>(&value))
        e.properties[name] = *s;
    else if (auto* i = std::get_if<int>(&value))
        e.properties[name] = *i;
    else
        e.properties[name] = AnalyticsEvent::Number(std::get<float>(value));
    sink_.Put(e);
    if (also_) also_->SetUserProperty(name, value);
}
