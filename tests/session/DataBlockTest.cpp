#include "session/DataBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kNoNotes = "[false,false,false,false,false,false,false,false,false]";

TEST(DataBlock, WritesTheExactTextForm) {
    DataBlock given;
    given.num = 7;
    given.canEdit = false;
    given.andNum = 7;
    DataBlock noted;
    noted.andNum = 4;
    noted.hintNum[0] = noted.hintNum[8] = true;
    DataBlock negative;
    negative.num = -3;
    negative.andNum = 2147483647;

    struct Case {
        DataBlock block;
        std::string text;
    } cases[] = {
        {DataBlock{},
         std::string("{\"num\":0,\"canEdit\":true,\"andNum\":1,\"hintNum\":") + kNoNotes + "}"},
        {given,
         std::string("{\"num\":7,\"canEdit\":false,\"andNum\":7,\"hintNum\":") + kNoNotes + "}"},
        {noted,
         "{\"num\":0,\"canEdit\":true,\"andNum\":4,"
         "\"hintNum\":[true,false,false,false,false,false,false,false,true]}"},
        {negative, std::string("{\"num\":-3,\"canEdit\":true,\"andNum\":2147483647,\"hintNum\":") +
                       kNoNotes + "}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(c.block), c.text);
        auto back = DataBlockFromJson(c.text);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, c.block) << c.text;
    }
}

TEST(DataBlock, AppendJsonAddsToWhatIsThere) {
    std::string out = "x";
    AppendJson(out, DataBlock{});
    EXPECT_EQ(out, "x" + ToJson(DataBlock{}));
}

TEST(DataBlock, ReadsWhiteSpaceOtherOrderAndExtraMembers) {
    auto b = DataBlockFromJson(
        " {\n \"hintNum\" : [ false,true,false,false,false,false,false,false,false ],\n"
        "  \"andNum\": 5, \"comment\": {\"any\": [1, 2]}, \"canEdit\" :false,\"num\":5 }\n");
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ(b->num, 5);
    EXPECT_FALSE(b->canEdit);
    EXPECT_EQ(b->andNum, 5);
    EXPECT_TRUE(b->hintNum[1]);
    EXPECT_FALSE(b->hintNum[0]);
}

TEST(DataBlock, FlagsPastTheNinthAreIgnored) {
    auto b = DataBlockFromJson(
        "{\"num\":0,\"canEdit\":true,\"andNum\":3,"
        "\"hintNum\":[false,false,true,false,false,false,false,false,true,true,true]}");
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_TRUE(b->hintNum[2]);
    EXPECT_TRUE(b->hintNum[8]);
    EXPECT_EQ(ToJson(*b),
              "{\"num\":0,\"canEdit\":true,\"andNum\":3,"
              "\"hintNum\":[false,false,true,false,false,false,false,false,true]}");
}

TEST(DataBlock, MalformedCellsAreErrors) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "DataBlock: not well-formed JSON"},
        {"[1,2]", "DataBlock: not a JSON object"},
        {"{\"canEdit\":true,\"andNum\":1,\"hintNum\":[]}", "DataBlock has no member \"num\""},
        {"{\"num\":1.5,\"canEdit\":true,\"andNum\":1,\"hintNum\":[]}",
         "DataBlock.num is not an integer"},
        {"{\"num\":\"1\",\"canEdit\":true,\"andNum\":1,\"hintNum\":[]}",
         "DataBlock.num is not an integer"},
        {"{\"num\":2147483648,\"canEdit\":true,\"andNum\":1,\"hintNum\":[]}",
         "DataBlock.num is out of the 32-bit range"},
        {"{\"num\":-2147483649,\"canEdit\":true,\"andNum\":1,\"hintNum\":[]}",
         "DataBlock.num is out of the 32-bit range"},
        {"{\"num\":0,\"canEdit\":1,\"andNum\":1,\"hintNum\":[]}",
         "DataBlock.canEdit is not a boolean"},
        {"{\"num\":0,\"canEdit\":true,\"andNum\":1}", "DataBlock has no member \"hintNum\""},
        {"{\"num\":0,\"canEdit\":true,\"andNum\":1,\"hintNum\":false}",
         "DataBlock.hintNum is not an array"},
        {"{\"num\":0,\"canEdit\":true,\"andNum\":1,"
         "\"hintNum\":[false,false,false,false,false,false,false,false]}",
         "DataBlock.hintNum has 8 flags, needs 9"},
        {"{\"num\":0,\"canEdit\":true,\"andNum\":1,"
         "\"hintNum\":[false,false,false,false,0,false,false,false,false]}",
         "DataBlock.hintNum[4] is not a boolean"},
        {"{\"num\":0,\"canEdit\":true,\"andNum\":1,"
         "\"hintNum\":[false,false,false,false,false,false,false,false,false,null]}",
         "DataBlock.hintNum[9] is not a boolean"},
    };
    for (const Case& c : cases) {
        auto b = DataBlockFromJson(c.text);
        ASSERT_FALSE(b.ok()) << c.text;
        EXPECT_EQ(b.error(), c.error) << c.text;
    }
}

}  // namespace
