// The first click into the game's window, with a window manager that focuses a window on click
// (openbox; with_xvfb.sh and with_openbox.sh give the test a server and the manager): it
// reaches the game as a tap, so that it selects the cell it lands on, as every later click does.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "backends/sdl/SdlWindow.h"

// Last: Xlib's macros (None, Bool) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr Uint32 kPatienceMs = 10000;  // for the X server and the manager, on a busy machine

// Waits for SDL events until `done` holds or the patience runs out; true when it holds.
template <class Done>
bool PumpUntil(Done done) {
    const Uint32 start = SDL_GetTicks();
    SDL_Event e;
    while (!done()) {
        if (SDL_GetTicks() - start > kPatienceMs) return false;
        if (SDL_WaitEventTimeout(&e, 100)) done.Take(e);
    }
    return true;
}

struct MouseDown {
    bool seen = false;
    bool operator()() const { return seen; }
    void Take(const SDL_Event& e) { seen = seen || e.type == SDL_MOUSEBUTTONDOWN; }
};

struct Focused {
    SDL_Window* window;
    bool operator()() const { return SDL_GetKeyboardFocus() == window; }
    void Take(const SDL_Event&) {}
};

struct Unfocused {
    SDL_Window* window;
    bool operator()() const { return SDL_GetKeyboardFocus() != window; }
    void Take(const SDL_Event&) {}
};

// The manager has taken the screen once it owns the WM_S0 selection (with_openbox.sh starts
// the test only then).
bool ManagerRuns(Display* x) {
    return XGetSelectionOwner(x, XInternAtom(x, "WM_S0", False)) != 0L;
}

TEST(SdlFirstClick, TheClickThatFocusesTheWindowReachesTheGame) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with_xvfb.sh and with_openbox.sh";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // No D-Bus: SDL keeps its connections to the buses until the process ends, which the leak
    // checker would report.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(ManagerRuns(x)) << "no window manager on the screen";

    WindowOptions options;
    options.width = 300;
    options.height = 400;
    options.sizeGiven = true;
    std::string error;
    auto window = SdlWindow::Open(options, SUDOKU_TEST_RESOURCES, nullptr, &error);
    ASSERT_TRUE(window) << error;
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    ASSERT_NE(sdl, nullptr);
    ASSERT_TRUE(PumpUntil(Focused{sdl})) << "the game's window never had the focus";

    // Another window takes the focus, as a terminal or a browser would.
    const Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 600, 0, 200, 200, 0, 0, 0);
    XMapRaised(x, other);
    XSync(x, False);
    ASSERT_TRUE(PumpUntil(Unfocused{sdl})) << "the other window never took the focus";

    int left = 0, top = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdl, &left, &top);
    SDL_GetWindowSize(sdl, &w, &h);
    XTestFakeMotionEvent(x, -1, left + w / 2, top + h / 2, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XSync(x, False);
    EXPECT_TRUE(PumpUntil(MouseDown{})) << "the first click was swallowed";
    EXPECT_TRUE(PumpUntil(Focused{sdl}));

    XDestroyWindow(x, other);
    XCloseDisplay(x);
}

}  // namespace
