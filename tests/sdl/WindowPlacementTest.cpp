#include "backends/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace wp = window_placement;

void PrintTo(const WindowRect& r, std::ostream* os) {
    *os << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

TEST(WindowPlacement, AKeptPlaceIsFittedOntoTheScreenItMostlyLiesOn) {
    // Two screens side by side, the left one with a panel of 32 px at the top.
    const std::vector<WindowRect> screens = {{0, 32, 1366, 736}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowRect kept, expected;
    } cases[] = {
        {"inside: unchanged", {100, 40, 396, 704}, {100, 40, 396, 704}},
        {"under the panel", {100, 0, 396, 704}, {100, 32, 396, 704}},
        {"off the bottom", {900, 500, 396, 704}, {900, 64, 396, 704}},
        {"mostly on the right screen", {1300, 100, 600, 800}, {1366, 100, 600, 800}},
        {"taller than the screen", {50, 50, 400, 1000}, {50, 32, 400, 736}},
        {"its screen is gone", {4000, 3000, 396, 704}, {970, 64, 396, 704}},
    };
    for (const Case& c : cases) EXPECT_EQ(wp::Fit(c.kept, screens), c.expected) << c.what;
    EXPECT_EQ(wp::Fit({5, 6, 300, 400}, {}), (WindowRect{5, 6, 300, 400}));  // no screen known
}

TEST(WindowPlacement, TheDefaultSizeFitsASmallScreenWholeAndCentred) {
    // 1366x768 with a 32 px panel: 396x704 fits as it is.
    EXPECT_EQ(wp::Default(396, 704, {{0, 32, 1366, 736}}), (WindowRect{485, 48, 396, 704}));
    // 1024x600 with the panel: scaled to the height, the proportions kept.
    EXPECT_EQ(wp::Default(396, 704, {{0, 32, 1024, 568}}), (WindowRect{352, 32, 319, 568}));
}

TEST(WindowPlacement, OnlyAWellFormedLineIsAPlacement) {
    const WindowPlacement p{{-20, 40, 500, 800}, true};
    EXPECT_EQ(wp::Parse(wp::Format(p)), p);
    for (const char* bad : {"", "1 2 3", "10 10 500 800 2", "10 10 500 800 1 extra",
                            "10 10 10 800 0", "10 10 500 800000000 0", "a b c d e"})
        EXPECT_EQ(wp::Parse(bad), std::nullopt) << bad;
}

TEST(WindowPlacement, AKeptPlaceIsReadBackAndAMissingFileIsNone) {
    const auto dir = std::filesystem::temp_directory_path() / "sudoku_window_placement_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "window-placement").string();
    EXPECT_EQ(wp::Load(file), std::nullopt);
    const WindowPlacement p{{30, 40, 700, 500}, false};
    ASSERT_TRUE(wp::Save(file, p));
    EXPECT_EQ(wp::Load(file), p);
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
    EXPECT_FALSE(wp::Save((dir / "no-such-folder" / "x").string(), p));
    std::filesystem::remove_all(dir);
}
