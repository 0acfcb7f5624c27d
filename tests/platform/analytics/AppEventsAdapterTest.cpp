#include "platform/analytics/AppEventsAdapter.h"

#include <gtest/gtest.h>

#include "platform/analytics/SinkRecorder.h"
#include "platform/fakes/RecordingAppEvents.h"

TEST(AppEventsAdapter, CompletesInitialisationOnceAndPutsActivationsAndAppEvents) {
    SinkRecorder sink;
    AnalyticsRecorder recorder;
    RecordingAppEvents mirror(recorder);
    AppEventsAdapter a(sink, &mirror);
    int completions = 0;
    EXPECT_FALSE(a.IsInitialized());
    a.Initialize([&] {
        ++completions;
        a.ActivateApp();
    });
    EXPECT_TRUE(a.IsInitialized());
    EXPECT_EQ(completions, 1);
    a.LogAppEvent("Used_Pencil", 0.0f, {{"mygame_purchased_item", "FacebookAnalytics"}});
    a.LogAppEvent("Plain", std::nullopt, {});
    EXPECT_EQ(
        sink.lines,
        (std::vector<std::string>{
            "app-events activate_app activate_app {}",
            R"(app-events event Used_Pencil {"valueToSum":0.0,"mygame_purchased_item":"FacebookAnalytics"})",
            "app-events event Plain {}",
        }));
    EXPECT_EQ(recorder.reports.size(), 3u);
    EXPECT_EQ(mirror.initializeCalls, 1);
}
