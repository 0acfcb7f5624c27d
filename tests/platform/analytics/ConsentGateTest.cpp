#include "platform/analytics/ConsentGate.h"

#include <gtest/gtest.h>

#include "platform/analytics/SinkRecorder.h"
#include "platform/fakes/MemorySettingsStore.h"
#include "platform/fakes/RecordingLog.h"

TEST(ConsentGate, PassesReportsOnlyWhileConsentIsExactlyOne) {
    struct Case {
        std::optional<StoreValue> stored;
        bool passes;
    } cases[] = {
        {std::nullopt, false},  // never asked: off
        {StoreValue{0}, false}, {StoreValue{1}, true},
        {StoreValue{2}, false}, {StoreValue{std::string("1")}, false},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        if (c.stored) store.Set(ConsentGate::kConsentKey, *c.stored);
        SinkRecorder sink;
        ConsentGate gate(store, sink, {});
        gate.Put({"product-analytics", "event", "Session_start", nlohmann::ordered_json::object()});
        EXPECT_EQ(sink.lines.size(), c.passes ? 1u : 0u);
    }
}

// The log says each change once, after the owner has acted on it; the state at start is none.
TEST(ConsentGate, PollTellsTheFirstStateAndThenOnlyChanges) {
    MemorySettingsStore store;
    SinkRecorder sink;
    RecordingLog log;
    std::vector<bool> heard;
    ConsentGate gate(
        store, sink,
        [&](bool on) {
            heard.push_back(on);
            log.Line(on ? "on" : "off");
        },
        &log);
    gate.Poll();
    gate.Poll();
    store.SetInt(ConsentGate::kConsentKey, 1);
    gate.Poll();
    gate.Poll();
    store.SetInt(ConsentGate::kConsentKey, 0);
    gate.Poll();
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "off", "on", "analytics: the player agreed; reports are kept and sent", "off",
                  "analytics: consent withdrawn; the reports not yet sent are deleted"}));
}
