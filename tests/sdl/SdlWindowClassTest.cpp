// The game's window on a real X server (with_xvfb.sh gives the test one): its WM_CLASS is the
// desktop id, which the launcher's StartupWMClass names, and the environment the game hands
// to the programs it starts keeps no trace of it.
#include "backends/sdl/SdlWindow.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Last: Xlib's macros (None, Bool) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The classes ("name/class") of the top-level windows on the X server.
std::vector<std::string> TopLevelClasses() {
    std::vector<std::string> classes;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return classes;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XClassHint hint{};
            if (!XGetClassHint(display, children[i], &hint)) continue;
            classes.push_back(std::string(hint.res_name ? hint.res_name : "") + "/" +
                              (hint.res_class ? hint.res_class : ""));
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return classes;
}

TEST(SdlWindowClass, TheWindowsClassIsTheDesktopIdUnlessThePackagerGaveOne) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with_xvfb.sh";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // No D-Bus: SDL keeps its connections to the buses (the screen saver's inhibitor) until
    // the process ends, which the leak checker would report.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    struct Case {
        const char* packagers;  // SDL_VIDEO_X11_WMCLASS before the game starts, or none
        std::string expected;
    } cases[] = {
        {nullptr, "io.github.sudokugame.Sudoku/io.github.sudokugame.Sudoku"},
        {"org.example.Repack", "org.example.Repack/org.example.Repack"},
    };
    for (const Case& c : cases) {
        if (c.packagers)
            setenv("SDL_VIDEO_X11_WMCLASS", c.packagers, 1);
        else
            unsetenv("SDL_VIDEO_X11_WMCLASS");
        WindowOptions options;
        options.desktopId = "io.github.sudokugame.Sudoku";
        std::string error;
        auto window = SdlWindow::Open(options, SUDOKU_TEST_RESOURCES, nullptr, &error);
        ASSERT_TRUE(window) << error;
        const std::vector<std::string> classes = TopLevelClasses();
        EXPECT_EQ(classes, std::vector<std::string>{c.expected});
        const char* left = std::getenv("SDL_VIDEO_X11_WMCLASS");
        EXPECT_EQ(left ? std::string(left) : "", c.packagers ? c.packagers : "");
        EXPECT_EQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
    }
}

}  // namespace
