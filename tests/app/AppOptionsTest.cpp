#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppOptions, ReadsEveryOption) {
    ParsedOptions p = ParseAppOptions({"--headless",
                                       "--data-dir",
                                       "d",
                                       "--script",
                                       "s.txt",
                                       "--namestring",
                                       "n",
                                       "--levelstring",
                                       "l",
                                       "--lang",
                                       "ru",
                                       "--lux",
                                       "12.5",
                                       "--size",
                                       "1280x720",
                                       "--set",
                                       "a=1",
                                       "--set",
                                       "b=x=y",
                                       "--renderer",
                                       "accelerated",
                                       "--report-startup",
                                       "--quit-after",
                                       "10"});
    ASSERT_FALSE(p.error) << *p.error;
    const AppOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.namestring, "n");
    EXPECT_EQ(o.levelstring, "l");
    EXPECT_EQ(o.lang, "ru");
    EXPECT_EQ(o.lux, 12.5f);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.settings, (std::vector<std::string>{"a=1", "b=x=y"}));
    EXPECT_TRUE(o.accelerated);
    EXPECT_TRUE(o.reportStartup);
    EXPECT_EQ(o.quitAfter, 10.0f);
}

TEST(AppOptions, MalformedValuesAndUnknownOptionsAreErrors) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT in pixels, not 800"},
        {{"--size", "0x600"}, "--size needs WIDTHxHEIGHT in pixels, not 0x600"},
        {{"--size", "800x-1"}, "--size needs WIDTHxHEIGHT in pixels, not 800x-1"},
        {{"--lux", "bright"}, "--lux needs a number, not bright"},
        {{"--set", "share_link_base"}, "--set needs NAME=VALUE, not share_link_base"},
        {{"--renderer", "vulkan"}, "--renderer is software or accelerated, not vulkan"},
        {{"--quit-after", "-1"}, "--quit-after needs seconds, not -1"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--script", "s.txt"}, "--script needs --headless"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseAppOptions(c.args).error, c.error) << c.args[0];
}

TEST(AppOptions, HelpVersionAndALink) {
    ParsedOptions p =
        ParseAppOptions({"--version", "--help", "SUDOKU://open?namestring=3&levelstring=12"});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_TRUE(p.options.version);
    EXPECT_TRUE(p.options.help);
    EXPECT_EQ(p.options.link, "SUDOKU://open?namestring=3&levelstring=12");
    // A malformed link is the launch's to log and ignore; anything else is still an error.
    EXPECT_EQ(ParseAppOptions({"sudoku:garbage"}).options.link, "sudoku:garbage");
    // A share link is a link too, a malformed one the launch's to log as well.
    for (const char* link :
         {"https://sudokugame.github.io/sudoku/ofl.php?mode=0&level=0", "https://x.example/"})
        EXPECT_EQ(ParseAppOptions({link}).options.link, link);
    EXPECT_EQ(ParseAppOptions({"ftp://x.example/"}).error, "unknown option ftp://x.example/");
    EXPECT_EQ(ParseAppOptions({"sudoku://open", "https://h.example/ofl.php?mode=1&level=1"}).error,
              "only one link, not also https://h.example/ofl.php?mode=1&level=1");
    EXPECT_TRUE(ParseAppOptions({"--remind", "--data-dir", "d"}).options.remind);
    const std::string usage = AppUsage();
    for (const char* option :
         {"--help", "--version", "--headless", "--script", "--data-dir", "--namestring",
          "--levelstring", "--lang", "--lux", "--size", "--set", "--renderer", "--report-startup",
          "--quit-after", "--remind", "sudoku://open?", "/ofl.php?mode="})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
