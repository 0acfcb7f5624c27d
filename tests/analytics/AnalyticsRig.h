// A small game for the reporter tests: the three analytics services as recorders sharing one
// stream of reports, a memory store, and the two reporters on their own scene objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/Analiticks.h"
#include "analytics/FacebookAnalytics.h"
#include "platform/Config.h"
#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/FakeAppInfo.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingAppEvents.h"
#include "platform/fakes/RecordingEventAnalytics.h"
#include "platform/fakes/RecordingLog.h"
#include "platform/fakes/RecordingProductAnalytics.h"

struct AnalyticsRig {
    // A 32-digit key, so that a test can tell it never reaches a log line or a report.
    static constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";

    MemorySettingsStore store;
    RecordingLog log;
    Config config;
    AnalyticsRecorder recorder;
    RecordingProductAnalytics product{recorder};
    RecordingEventAnalytics events{recorder};
    RecordingAppEvents appEvents{recorder};
    FakeAppInfo appInfo;
    std::unique_ptr<Runtime> rt;
    Analiticks* analiticks = nullptr;
    FacebookAnalytics* facebook = nullptr;
    uint64_t frame = 0;

    AnalyticsRig() { config.Set("analytics_api_key", kApiKey); }

    // Creates both reporters (their creation steps run at once); no frame has run yet.
    void Build() {
        Services s;
        s.store = &store;
        s.log = &log;
        s.config = &config;
        s.productAnalytics = &product;
        s.eventAnalytics = &events;
        s.appEvents = &appEvents;
        rt = std::make_unique<Runtime>(s);
        Element* fbObject = rt->scene().root().AddChild("FacebookAnalytics");
        facebook = fbObject->Add<FacebookAnalytics>();
        Element* anObject = rt->scene().root().AddChild("Analiticks");
        analiticks = anObject->Add<Analiticks>();
        analiticks->appInfo = &appInfo;
    }
    // Builds and runs the first frame, then forgets the start-up reports.
    void Started() {
        Build();
        Frame();
        recorder.Take();
    }
    void Frame() { rt->Frame(FrameDeltaAt60(frame++)); }
    // Ends the game as closing the app does; the store and the services stay.
    void Drop() {
        rt.reset();
        analiticks = nullptr;
        facebook = nullptr;
    }
    std::vector<std::string> Lines() { return recorder.TakeLines(); }
};
