#include "platform/analytics/EventAnalyticsAdapter.h"

#include <gtest/gtest.h>

#include "platform/analytics/SinkRecorder.h"
#include "platform/fakes/RecordingEventAnalytics.h"

TEST(EventAnalyticsAdapter, PutsEachEventWithItsParametersInOrder) {
    SinkRecorder sink;
    AnalyticsRecorder recorder;
    RecordingEventAnalytics mirror(recorder);
    EventAnalyticsAdapter a(sink, &mirror);
    a.LogEvent("Options1", {{a.ParameterCharacter(), "HelpOnOff"}});
    a.LogEvent("Used_Day", {{"z", "1"}, {"a", "2"}});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              R"(event-analytics event Options1 {"character":"HelpOnOff"})",
                              R"(event-analytics event Used_Day {"z":"1","a":"2"})",
                          }));
    EXPECT_EQ(recorder.reports.size(), 2u);
}
