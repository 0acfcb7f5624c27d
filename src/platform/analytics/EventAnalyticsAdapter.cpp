#include "platform/analytics/EventAnalyticsAdapter.h"

void EventAnalyticsAdapter::LogEvent(const std::string& name,
                                     const std::vector<EventParameter>& parameters) {
    AnalyticsEvent e{kService, "event", name, nlohmann::ordered_json::object()};
    for (const auto& [key, value] : parameters) e.properties[key] = value;
    sink_.Put(e);
    if (also_) also_->LogEvent(name, parameters);
}
