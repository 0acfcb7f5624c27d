// An event sink for the adapter tests: keeps every report as one line
// "service kind name properties-JSON".
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/IEventSink.h"

struct SinkRecorder : IEventSink {
    std::vector<std::string> lines;
    void Put(const AnalyticsEvent& e) override {
        lines.push_back(e.service + " " + e.kind + " " + e.name + " " + e.properties.dump());
    }
};
