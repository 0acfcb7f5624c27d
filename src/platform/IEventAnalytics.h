// The event-analytics service: named events, each with a list of (parameter, string value)
// pairs. Fire-and-forget.
#pragma once

#include <string>
#include <utility>
#include <vector>

using EventParameter = std::pair<std::string, std::string>;  // parameter name, string value

class IEventAnalytics {
  public:
    virtual ~IEventAnalytics() = default;
    virtual void LogEvent(const std::string& name,
                          const std::vector<EventParameter>& parameters) = 0;
    // The service's own predefined parameter name for a character.
    virtual std::string ParameterCharacter() const = 0;
};
