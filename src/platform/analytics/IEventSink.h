// Where the game's analytics reports go on the desktop: one local event model behind the three
// analytics services. The adapters turn each service's calls into an AnalyticsEvent and put it
// into a sink (the outbox on disk, behind the player's consent).
#pragma once

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

// One report as the game made it; the sink stamps it with a unique id and the time it was made.
struct AnalyticsEvent {
    std::string service;                // "product-analytics", "event-analytics", "app-events"
    std::string kind;                   // "event", "user_property" or "activate_app"
    std::string name;                   // the event or user-property name exactly as sent
    nlohmann::ordered_json properties;  // an object, members in the order sent

    // A 32-bit float as a JSON number in its shortest decimal form (0.1, not 0.100000001).
    static nlohmann::ordered_json Number(float v) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        double d = 0;
        std::from_chars(buf, res.ptr, d);
        return nlohmann::ordered_json(d);
    }
};

class IEventSink {
  public:
    virtual ~IEventSink() = default;
    // Takes one report; returns at once (no network, at most one local write).
    virtual void Put(const AnalyticsEvent& event) = 0;
};
