#include "platform/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IBrowser.h"

namespace {

std::string ReadShippedConfig() {
    auto path = std::filesystem::path(SUDOKU_SOURCE_RESOURCES) / "config.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Config, ShippedFileDeclaresEveryNameAndNoKeys) {
    Config config;
    ASSERT_EQ(config.LoadJson(ReadShippedConfig()), std::nullopt);
    for (const std::string& name : Config().KnownNames()) EXPECT_TRUE(config.Has(name)) << name;
    EXPECT_EQ(config.Get("ad_app_key"), "");
    EXPECT_EQ(config.Get("analytics_api_key"), "");
    EXPECT_EQ(config.Get("share_link_base").rfind("https://", 0), 0u);
    // Rate Us: the game's software-centre page on the desktop, which the opener lets through;
    // a web page on the web. No placeholder addresses for the two documents, shown in the game.
    EXPECT_EQ(config.Get("store_address"), IBrowser::kSoftwareCentrePage);
    EXPECT_TRUE(IBrowser::MayOpen(config.Get("store_address")));
    EXPECT_EQ(config.Get("web_store_address").rfind("https://", 0), 0u);
    EXPECT_EQ(config.Get("terms_of_use_address"), "");
    EXPECT_EQ(config.Get("privacy_policy_address"), "");
}

TEST(Config, OverridesReplaceKnownNamesOnly) {
    Config config;
    ASSERT_EQ(config.LoadJson(R"({"probe_marker":"up","analytics_endpoint":"https://a.example",
                                  "port":8080,"nested":{"x":"y"}})"),
              std::nullopt);
    EXPECT_FALSE(config.Has("port"));  // only string members are taken
    EXPECT_FALSE(config.Has("nested"));

    struct Case {
        const char* assignment;
        const char* name;
        const char* value;
    } cases[] = {
        {"probe_marker=down", "probe_marker", "down"},
        {"store_address=https://x.example/?a=b", "store_address", "https://x.example/?a=b"},
        {"ad_app_key=", "ad_app_key", ""},
        {"analytics_endpoint=https://b.example", "analytics_endpoint", "https://b.example"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config.Override(c.assignment), std::nullopt) << c.assignment;
        EXPECT_EQ(config.Get(c.name), c.value) << c.assignment;
    }
}

TEST(Config, BadOverridesAreErrorsAndChangeNothing) {
    Config config;
    auto unknown = config.Override("share_link=https://x.example");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(
        unknown->rfind("--set: unknown setting \"share_link\"; known settings: share_link_base", 0),
        0u)
        << *unknown;
    EXPECT_EQ(config.Override("share_link_base"), "--set share_link_base: expected NAME=VALUE");
    EXPECT_FALSE(config.Has("share_link"));
    EXPECT_FALSE(config.Has("share_link_base"));
}

TEST(Config, MalformedFileIsAnErrorAndLeavesValuesAlone) {
    Config config;
    config.Set("probe_marker", "kept");
    const char* texts[] = {"", "{\"probe_marker\":", "[\"probe_marker\"]"};
    for (const char* text : texts) {
        EXPECT_TRUE(config.LoadJson(text)) << text;
        EXPECT_EQ(config.Get("probe_marker"), "kept");
    }
}

}  // namespace
