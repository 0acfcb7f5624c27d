#include "backends/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(SdlWindow, CtrlQQuitsAndF11TogglesFullScreenAndNothingElseIsTheWindows) {
    using K = SdlWindow::WindowKey;
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        K expected;
    } cases[] = {
        {SDLK_q, KMOD_LCTRL, false, K::Quit},
        {SDLK_q, KMOD_RCTRL, false, K::Quit},
        {SDLK_F11, KMOD_NONE, false, K::ToggleFullScreen},
        {SDLK_F11, KMOD_NONE, true, K::None},  // a held key toggles once
        {SDLK_q, KMOD_NONE, false, K::None},
        {SDLK_q, KMOD_LCTRL | KMOD_LSHIFT, false, K::None},
        {SDLK_z, KMOD_LCTRL, false, K::None},  // undo stays the game's
        {SDLK_F11, KMOD_LALT, false, K::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::WindowKeyFor(c.key, c.mod, c.repeat), c.expected)
            << c.key << " " << c.mod;
}

TEST(SdlWindow, OffscreenAndDummyDriversCountOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* asked;  // SDL_VIDEODRIVER
        bool shows;
    } cases[] = {
        {"x11", nullptr, true},           {"wayland", nullptr, true}, {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false},    {"dummy", nullptr, false},  {"offscreen", "", false},
        {"offscreen", "offscreen", true}, {"dummy", "dummy", true},   {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::ShowsWindow(c.driver, c.asked), c.shows)
            << (c.driver ? c.driver : "null") << " " << (c.asked ? c.asked : "unset");
}

// Without a display the window is refused, saying why, instead of running unseen; a driver the
// user asked for runs as asked.
TEST(SdlWindow, WithoutADisplayOpensOnlyTheDriverAskedFor) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // No D-Bus: SDL keeps its connections to the buses until the process ends, which the leak
    // checker would report.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    std::string error;
    {
        auto window = SdlWindow::Open(WindowOptions{}, SUDOKU_TEST_RESOURCES, nullptr, &error);
        if (window)  // a machine with a console screen shows it there (KMS/DRM)
            EXPECT_TRUE(SdlWindow::ShowsWindow(SDL_GetCurrentVideoDriver(), nullptr));
        else
            EXPECT_EQ(error.rfind("no display to open the window on", 0), 0u) << error;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = SdlWindow::Open(WindowOptions{}, SUDOKU_TEST_RESOURCES, nullptr, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
}
