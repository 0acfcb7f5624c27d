#include "platform/analytics/ConsentGate.h"

#include <gtest/gtest.h>

#include "platform/analytics/SinkRecorder.h"
#include "platform/fakes/MemorySettingsStore.h"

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

TEST(ConsentGate, PollTellsTheFirstStateAndThenOnlyChanges) {
    MemorySettingsStore store;
    SinkRecorder sink;
    std::vector<bool> heard;
    ConsentGate gate(store, sink, [&](bool on) { heard.push_back(on); });
    gate.Poll();
    gate.Poll();
    store.SetInt(ConsentGate::kConsentKey, 1);
    gate.Poll();
    gate.Poll();
    store.SetInt(ConsentGate::kConsentKey, 0);
    gate.Poll();
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}
