#include "platform/analytics/ProductAnalyticsAdapter.h"

#include <gtest/gtest.h>

#include "platform/analytics/SinkRecorder.h"
#include "platform/fakes/RecordingProductAnalytics.h"

TEST(ProductAnalyticsAdapter, PutsEventsAndUserPropertiesAndMirrorsEveryCall) {
    SinkRecorder sink;
    AnalyticsRecorder recorder;
    RecordingProductAnalytics mirror(recorder);
    ProductAnalyticsAdapter a(sink, &mirror);
    a.EnableDiagnosticLogging(true);
    a.Initialize("0123456789abcdef0123456789abcdef");
    a.LogEvent("Session_start");
    a.LogEvent("g_finished_game", {{"time", 75.1f}, {"level", std::string("easy")}});
    a.SetUserProperty("cohort_day", 23);
    a.SetUserProperty("cohort_week", 52.0f);
    a.SetUserProperty("media_permission", std::string("yes"));
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{
                  "product-analytics event Session_start {}",
                  R"(product-analytics event g_finished_game {"time":75.1,"level":"easy"})",
                  R"(product-analytics user_property cohort_day {"cohort_day":23})",
                  R"(product-analytics user_property cohort_week {"cohort_week":52.0})",
                  R"(product-analytics user_property media_permission {"media_permission":"yes"})",
              }));
    EXPECT_TRUE(a.initialized());
    for (const auto& l : sink.lines) EXPECT_EQ(l.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(recorder.reports.size(), 5u);  // the driver's `events` sees the same reports
    EXPECT_EQ(mirror.apiKey, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(mirror.diagnosticLogging);
}
