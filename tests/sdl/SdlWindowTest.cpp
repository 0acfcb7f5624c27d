#include "backends/sdl/SdlWindow.h"

#include <gtest/gtest.h>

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
