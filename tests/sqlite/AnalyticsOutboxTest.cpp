#include "backends/sqlite/AnalyticsOutbox.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "backends/sqlite/SqliteSettingsStore.h"
#include "platform/fakes/RecordingLog.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct AnalyticsOutboxTest : testing::Test {
    fs::path dir;
    fs::path file;
    RecordingLog log;
    int64_t clockMs = 1'766'000'000'000;

    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("outbox_" + std::to_string(getpid()) + "_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.sqlite";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<AnalyticsOutbox> Open(AnalyticsOutbox::Limits limits = {}) {
        return AnalyticsOutbox::Open(file, &log, limits, [this] { return clockMs; });
    }
    static AnalyticsEvent Event(const std::string& name, std::string padding = "") {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        p["level"] = "easy";
        if (!padding.empty()) p["pad"] = padding;
        return {"product-analytics", "event", name, p};
    }
    static std::vector<std::string> Names(const std::vector<IAnalyticsOutbox::Stored>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(nlohmann::json::parse(r.json)["name"]);
        return out;
    }
};

TEST_F(AnalyticsOutboxTest, StampsEachReportWithAUniqueIdAndItsTime) {
    auto box = Open();
    box->Put(Event("Session_start"));
    clockMs += 1500;
    box->Put(Event("Used_Hint"));
    auto rows = box->Oldest(10);
    ASSERT_EQ(rows.size(), 2u);
    auto first = nlohmann::ordered_json::parse(rows[0].json);
    EXPECT_EQ(first.dump(),
              R"({"id":")" + rows[0].id +
                  R"(","time":1766000000000,"service":"product-analytics","kind":"event",)"
                  R"("name":"Session_start","properties":{"level":"easy"}})");
    EXPECT_EQ(nlohmann::json::parse(rows[1].json)["time"], 1'766'000'001'500);
    EXPECT_NE(rows[0].id, rows[1].id);
    EXPECT_EQ(rows[0].id.size(), 36u);
}

TEST_F(AnalyticsOutboxTest, DropsTheOldestPastEitherBound) {
    const std::string pad(200, 'p');
    size_t one = 0;  // the size of one such report: ids and times have fixed widths
    {
        auto box = Open();
        box->Put(Event("e0", pad));
        one = box->Bytes();
    }
    struct Case {
        const char* what;
        AnalyticsOutbox::Limits limits;
        int puts;
        std::vector<std::string> kept;
    } cases[] = {
        {"count", {3, 1 << 20}, 5, {"e2", "e3", "e4"}},
        {"bytes", {100, 3 * one + one / 2}, 5, {"e2", "e3", "e4"}},
        {"within", {5, 1 << 20}, 5, {"e0", "e1", "e2", "e3", "e4"}},
    };
    for (const auto& c : cases) {
        fs::remove(file);
        auto box = Open(c.limits);
        for (int i = 0; i < c.puts; ++i) box->Put(Event("e" + std::to_string(i), pad));
        EXPECT_EQ(Names(box->Oldest(100)), c.kept) << c.what;
        EXPECT_EQ(box->Count(), c.kept.size()) << c.what;
        EXPECT_LE(box->Bytes(), c.limits.maxBytes) << c.what;
    }
}

TEST_F(AnalyticsOutboxTest, StaysWithinFiveThousandReports) {
    auto box = Open();
    for (int i = 0; i < 5003; ++i) box->Put(Event("e" + std::to_string(i)));
    EXPECT_EQ(box->Count(), 5000u);
    EXPECT_EQ(Names(box->Oldest(1)), std::vector<std::string>{"e3"});
}

TEST_F(AnalyticsOutboxTest, AReportLargerThanTheWholeOutboxIsDroppedAndLogged) {
    auto box = Open({100, 500});
    box->Put(Event("kept"));
    box->Put(Event("huge", std::string(600, 'x')));
    EXPECT_EQ(Names(box->Oldest(10)), std::vector<std::string>{"kept"});
    EXPECT_THAT(log.lines.back(), HasSubstr("dropped"));
}

TEST_F(AnalyticsOutboxTest, RemoveTakesOnlyTheGivenIdsAndClearTakesAll) {
    auto box = Open();
    for (const char* n : {"a", "b", "c"}) box->Put(Event(n));
    auto rows = box->Oldest(10);
    box->Remove({rows[0].id, rows[2].id, "no-such-id"});
    EXPECT_EQ(Names(box->Oldest(10)), std::vector<std::string>{"b"});
    EXPECT_EQ(box->Count(), 1u);
    box->Clear();
    EXPECT_EQ(box->Count(), 0u);
    EXPECT_EQ(box->Bytes(), 0u);
    EXPECT_TRUE(box->Oldest(10).empty());
}

// The outbox shares the settings file with the store; both keep their data across a restart.
TEST_F(AnalyticsOutboxTest, SharesTheSettingsFileAndSurvivesARestart) {
    {
        auto store = SqliteSettingsStore::Open(file, &log);
        auto box = Open();
        store->SetInt("Hints", 2);
        box->Put(Event("a"));
        store->SetInt("Hints", 3);
        box->Put(Event("b"));
    }
    auto store = SqliteSettingsStore::Open(file, &log);
    auto box = Open();
    ASSERT_TRUE(box->persistent());
    EXPECT_EQ(store->GetInt("Hints"), 3);
    EXPECT_EQ(Names(box->Oldest(10)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(box->Count(), 2u);
    EXPECT_GT(box->Bytes(), 0u);
    std::set<std::string> ids;
    box->Put(Event("c"));
    for (const auto& r : box->Oldest(10)) ids.insert(r.id);
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(AnalyticsOutboxTest, AFolderThatCannotHoldTheFileKeepsReportsInMemory) {
    file = dir / "missing-folder" / "settings.sqlite";
    auto box = Open();
    EXPECT_FALSE(box->persistent());
    EXPECT_THAT(log.lines.front(), HasSubstr("in memory"));
    box->Put(Event("a"));
    EXPECT_EQ(box->Count(), 1u);
}

}  // namespace
