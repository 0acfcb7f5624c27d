#include "platform/LaunchUri.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
using Extras = std::map<std::string, std::string>;

TEST(LaunchUri, ParsesTheExtrasOfWellFormedLinks) {
    struct Case {
        const char* uri;
        Extras extras;
    } cases[] = {
        {"sudoku://open?namestring=3&levelstring=12", {{"namestring", "3"}, {"levelstring", "12"}}},
        {"SUDOKU://Open/?levelstring=7&namestring=1", {{"namestring", "1"}, {"levelstring", "7"}}},
        {"sudoku:open?namestring=2", {{"namestring", "2"}}},
        // Percent escapes in names and values; '+' stays a plus, as the reader accepts "+3".
        {"sudoku://open?name%73tring=%33&levelstring=%2B4",
         {{"namestring", "3"}, {"levelstring", "+4"}}},
        {"sudoku://open?namestring=%e2%82%ac", {{"namestring", "\xe2\x82\xac"}}},
        // Unknown names, empty pairs, a name without '=', and the fragment are ignored.
        {"sudoku://open?utm=x&&namestring=4&levelstring&x=%41#levelstring=9",
         {{"namestring", "4"}, {"levelstring", ""}}},
        // The first of a repeated name wins.
        {"sudoku://open?namestring=1&namestring=2", {{"namestring", "1"}}},
        {"sudoku://open", {}},
        {"sudoku://open?", {}},
        // Decoded, not judged: whether "x" is a mode is the launch-link reader's call.
        {"sudoku://open?namestring=x&levelstring=-1", {{"namestring", "x"}, {"levelstring", "-1"}}},
        // The share link the game copies, from any host and folder, becomes the same extras.
        {"https://sudokugame.github.io/sudoku/ofl.php?mode=3&level=12",
         {{"namestring", "3"}, {"levelstring", "12"}}},
        {"HTTP://127.0.0.1:8080/ofl.php?level=0&utm=x&mode=0#top",
         {{"namestring", "0"}, {"levelstring", "0"}}},
        {"https://h.example/a/b/ofl.php?mode=%34&level=999999999&mode=1",
         {{"namestring", "4"}, {"levelstring", "999999999"}}},
    };
    for (const Case& c : cases) {
        LaunchUri::Parsed p = LaunchUri::Parse(c.uri);
        EXPECT_EQ(p.error, std::nullopt) << c.uri;
        EXPECT_EQ(p.extras, c.extras) << c.uri;
    }
}

TEST(LaunchUri, MalformedLinksCarryNothing) {
    struct Case {
        const char* uri;
        const char* error;
    } cases[] = {
        {"ftp://h.example/ofl.php?mode=1&level=2", "not a sudoku: link"},
        {"sudoku", "not a sudoku: link"},
        {"sudokux://open?namestring=3", "not a sudoku: link"},
        {"sudoku://play?namestring=3", "the link asks for \"play\", not \"open\""},
        {"sudoku://?namestring=3", "the link asks for \"\", not \"open\""},
        {"sudoku://open/extra?namestring=3", "the link asks for \"open/extra\", not \"open\""},
        {"sudoku://open?namestring=%3&levelstring=1", "a broken %-escape in \"namestring=%3\""},
        {"sudoku://open?levelstring=1&namestring=%G1", "a broken %-escape in \"namestring=%G1\""},
        {"sudoku://open?namestring=3%", "a broken %-escape in \"namestring=3%\""},
        {"sudoku://open?namestring=3 &levelstring=1", "a space or control character in the link"},
        {"sudoku://open?namestring=3\n", "a space or control character in the link"},
        // Share links are judged strictly: the page, both values, digits only, a mode 0-4.
        {"https://open?namestring=3", "not a share link: its page is not ofl.php"},
        {"https://h.example/ofl.php5?mode=1&level=2", "not a share link: its page is not ofl.php"},
        {"https://h.example/xofl.php?mode=1&level=2", "not a share link: its page is not ofl.php"},
        {"https:///ofl.php?mode=1&level=2", "a share link without a host"},
        {"https://h.example/ofl.php?mode=1",
         "the share link does not name both a mode and a level"},
        {"https://h.example/ofl.php?mode=5&level=2", "the share link's mode \"5\" is not 0-4"},
        {"https://h.example/ofl.php?mode=-1&level=2", "the share link's mode \"-1\" is not 0-4"},
        {"https://h.example/ofl.php?mode=+1&level=2", "the share link's mode \"+1\" is not 0-4"},
        {"https://h.example/ofl.php?mode=1&level=-1",
         "the share link's level \"-1\" is not a level number"},
        {"https://h.example/ofl.php?mode=1&level=012",
         "the share link's level \"012\" is not a level number"},
        {"https://h.example/ofl.php?mode=1&level=1e3",
         "the share link's level \"1e3\" is not a level number"},
        {"https://h.example/ofl.php?mode=1&level=2147483648",
         "the share link's level \"2147483648\" is not a level number"},
        {"https://h.example/ofl.php?mode=1&level=%0A2",
         "the share link's level \"\n2\" is not a level number"},
        {"https://h.example/ofl.php?mode=1&level=2%", "a broken %-escape in \"level=2%\""},
    };
    for (const Case& c : cases) {
        LaunchUri::Parsed p = LaunchUri::Parse(c.uri);
        EXPECT_EQ(p.error, std::optional<std::string>(c.error)) << c.uri;
        EXPECT_TRUE(p.extras.empty()) << c.uri;
    }
}

TEST(LaunchUri, LinksAreToldFromOtherArguments) {
    EXPECT_TRUE(LaunchUri::HasScheme("sudoku://open?namestring=1"));
    EXPECT_TRUE(LaunchUri::HasScheme("Sudoku:whatever"));
    EXPECT_FALSE(LaunchUri::HasScheme("https://h.example/ofl.php?mode=1&level=2"));
    for (const char* link :
         {"sudoku:whatever", "https://h.example/ofl.php?mode=1&level=2", "Http://x", "https://"})
        EXPECT_TRUE(LaunchUri::IsLink(link)) << link;
    for (const char* other : {"sudoku", "--namestring", "sudokus://open", "http:x", "ftp://h", ""})
        EXPECT_FALSE(LaunchUri::IsLink(other)) << other;
}

TEST(LaunchUri, BuiltLinksReadBackToTheSameExtras) {
    const Extras cases[] = {
        {{"namestring", "3"}, {"levelstring", "12"}},
        {{"namestring", "a b&c=d%e#f?+"}, {"levelstring", "\n\x7f\xff"}},
        {{"levelstring", ""}},
        {},
    };
    for (const Extras& extras : cases) {
        std::string uri = LaunchUri::Build(extras);
        LaunchUri::Parsed p = LaunchUri::Parse(uri);
        EXPECT_EQ(p.error, std::nullopt) << uri;
        EXPECT_EQ(p.extras, extras) << uri;
    }
    EXPECT_EQ(LaunchUri::Build({{"levelstring", "12"}, {"namestring", "3"}, {"other", "x"}}),
              "sudoku://open?levelstring=12&namestring=3");
}
}  // namespace
