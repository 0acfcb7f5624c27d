#include "platform/CallRegistry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ValueText, PrintsTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},         {-0.0f, "0"},     {0.5f, "0.5"},
        {300.0f, "300"},     {0.1f, "0.1"},    {75.9f, "75.9"},
        {-3661.0f, "-3661"}, {1e20f, "1e+20"}, {0.33333334f, "0.33333334"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueText(c.value), c.text) << c.value;
    EXPECT_EQ(ValueText(true), "true");
    EXPECT_EQ(ValueText(false), "false");
    EXPECT_EQ(ValueText(-7), "-7");
}

TEST(ParseNumbers, AcceptOnlyAWholeWellFormedNumber) {
    const struct {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    } cases[] = {
        {"12", 12, 12.0f},
        {"+3", 3, 3.0f},
        {"-7", -7, -7.0f},
        {"0.5", std::nullopt, 0.5f},
        {"1e3", std::nullopt, 1000.0f},
        {"2147483648", std::nullopt, 2147483648.0f},  // beyond 32 bits
        {"", std::nullopt, std::nullopt},
        {"12x", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e99", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(ParseFloat(c.text), c.asFloat) << '"' << c.text << '"';
    }
}

struct CallRegistryTest : testing::Test {
    CallRegistry registry;
    int hints = 1;
    CallRegistryTest() {
        registry.RegisterProperty(
            "Game.Hints", [this] { return ValueText(hints); },
            [this](CallArgs& a) {
                if (auto v = a.Int(0)) hints = *v;
            });
        registry.RegisterProperty(
            "Game.Version", [] { return std::string("1.0"); }, nullptr);
        registry.Register("Game.Add", 2, 2, [](CallArgs& a) -> CallAnswer {
            auto x = a.Int(0);
            auto y = a.Float(1);
            if (!x || !y) return std::nullopt;
            return ValueText(static_cast<float>(*x) + *y);
        });
        registry.Register("Game.Reset", 0, 0, [this](CallArgs&) -> CallAnswer {
            hints = 0;
            return std::nullopt;
        });
    }
};

TEST_F(CallRegistryTest, PropertiesReadWithoutAndWriteWithOneArgument) {
    EXPECT_EQ(registry.Call("Game.Hints", {}).answer, "1");
    CallResult written = registry.Call("Game.Hints", {"4"});
    EXPECT_FALSE(written.error);
    EXPECT_FALSE(written.answer);
    EXPECT_EQ(hints, 4);
    EXPECT_EQ(registry.Call("Game.Hints", {}).answer, "4");
}

TEST_F(CallRegistryTest, OperationsAnswerOrNot) {
    EXPECT_EQ(registry.Call("Game.Add", {"2", "0.5"}).answer, "2.5");
    CallResult reset = registry.Call("Game.Reset", {});
    EXPECT_FALSE(reset.answer);
    EXPECT_FALSE(reset.error);
    EXPECT_EQ(hints, 0);
}

TEST_F(CallRegistryTest, MisuseIsAnErrorAndChangesNothing) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {"Game.Nope", {}, "no operation or property Game.Nope"},
        {"Game.Hints", {"1", "2"}, "Game.Hints takes 0 to 1 arguments, not 2"},
        {"Game.Version", {"2"}, "Game.Version takes 0 arguments, not 1"},
        {"Game.Add", {"1"}, "Game.Add takes 2 arguments, not 1"},
        {"Game.Hints", {"many"}, "Game.Hints: argument 1 is not an integer: many"},
        {"Game.Add", {"1", "x"}, "Game.Add: argument 2 is not a number: x"},
    };
    for (const auto& c : cases) {
        CallResult r = registry.Call(c.name, c.args);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.answer);
    }
    EXPECT_EQ(hints, 1);
}

}  // namespace
