#include "platform/IBrowser.h"

#include <gtest/gtest.h>

TEST(IBrowser, OpensOnlyWebAndMailAddressesAndTheGamesSoftwareCentrePage) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://sudoku.example/terms", true},
        {"HTTP://localhost:8000/", true},
        {"mailto:help@sudoku.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"/usr/bin/xterm", false},
        {"https:", false},
        {"mailto:", false},
        {"", false},
        // The appstream: scheme for the game's own listing only.
        {"appstream://io.github.sudokugame.Sudoku", true},
        {"appstream://org.other.App", false},
        {"appstream://io.github.sudokugame.Sudoku.desktop", false},
        {"APPSTREAM://io.github.sudokugame.Sudoku", false},
        {"appstream:io.github.sudokugame.Sudoku", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IBrowser::MayOpen(c.url), c.opens) << c.url;
}
