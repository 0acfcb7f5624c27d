// The product-analytics service: named events with a map of properties, and user properties.
// Fire-and-forget: keeping, batching and sending the reports is the service's business.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, float>;          // an event property value
using UserPropertyValue = std::variant<std::string, int, float>;  // a user property value
// Event properties in the order the caller gives them (keys are unique).
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

class IProductAnalytics {
  public:
    virtual ~IProductAnalytics() = default;
    virtual void EnableDiagnosticLogging(bool on) = 0;       // the service's own log output
    virtual void Initialize(const std::string& apiKey) = 0;  // before the first event
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperty(const std::string& name, const UserPropertyValue& value) = 0;
};
