#include "session/SaveGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SaveGame, WritesAndReadsTheCounter) {
    struct Case {
        int32_t count;
        std::string text;
    } cases[] = {{0, "{\"RewardCount\":0}"},
                 {3, "{\"RewardCount\":3}"},
                 {-2147483647 - 1, "{\"RewardCount\":-2147483648}"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(SaveGame{c.count}), c.text);
        auto back = SaveGameFromJson(c.text);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back->RewardCount, c.count);
    }
    EXPECT_EQ(ToJson(SaveGame{}), "{\"RewardCount\":0}");
}

TEST(SaveGame, ToleratesWhiteSpaceAndUnknownMembers) {
    auto s = SaveGameFromJson("\t{ \"extra\": \"x\",\r\n \"RewardCount\" : 12 }  ");
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->RewardCount, 12);
}

TEST(SaveGame, MalformedTextIsAnError) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"{}", "SaveGame has no member \"RewardCount\""},
        {"{\"RewardCount\":true}", "SaveGame.RewardCount is not an integer"},
        {"{\"RewardCount\":3e0}", "SaveGame.RewardCount is not an integer"},
        {"{\"RewardCount\":4294967296}", "SaveGame.RewardCount is out of the 32-bit range"},
        {"{\"RewardCount\":3", "SaveGame: not well-formed JSON"},
        {"3", "SaveGame: not a JSON object"},
    };
    for (const Case& c : cases) {
        auto s = SaveGameFromJson(c.text);
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error(), c.error) << c.text;
    }
}

}  // namespace
