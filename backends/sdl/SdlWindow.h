// The game's window and its loop: opens a resizable SDL window with a renderer, feeds input to
// the scene, runs the runtime's frames and draws the scene.
//
// The loop does not spin when nothing changes. It runs frames (at most 60 a second) while
// input arrives, an animation runs, a sequence waits on a frame or a condition, or components
// wait for their first frame; otherwise it sleeps in SDL_WaitEventTimeout until input comes or
// the next timed wait is due, so waits resume on time and an idle game costs almost no CPU.
// The scene is drawn only after a frame that changed what it shows, or when the window asks
// to be repainted; with the software renderer only the changed part of it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/WindowPlacement.h"
#include "platform/Math.h"

class Runtime;
class ILog;

struct WindowOptions {
    // Window pixels; portrait when taller than wide. 396x704 (9:16) fits a 1366x768 screen
    // with its panels and the window's title bar.
    int width = 396;
    int height = 704;
    // The software renderer is the default: the game's drawing is light, and with framebuffer
    // acceleration off no GL driver is loaded (on a machine without a GPU that would be Mesa's
    // llvmpipe, some 80 MB and 60 ms at start). The accelerated renderer is the option.
    bool accelerated = false;
    bool sizeGiven = false;  // width and height were asked for: they win over the kept size
    std::string title = "Sudoku";
    // The window's icon, a PNG (the one the game installs for launchers); none when empty.
    std::string iconFile;
    // Where the window's size and place are kept between runs; not kept when empty.
    std::string placementFile;
    // The game's desktop id (its launcher's file name without ".desktop"), given to the window
    // as its class: WM_CLASS on X11, the app id on Wayland, by which docks and task bars
    // group the window with its launcher. SDL's own (the binary's name) when empty.
    std::string desktopId;
};

class SdlWindow {
  public:
    // Keys of the window itself, which the game never hears: Ctrl+Q quits as closing the
    // window does, F11 toggles full screen.
    enum class WindowKey { None, Quit, ToggleFullScreen };
    static WindowKey WindowKeyFor(SDL_Keycode key, Uint16 mod, bool repeat);

    // Whether SDL's video driver `driver` puts the window on a screen. SDL falls back to drivers
    // that show nothing (offscreen, dummy) when there is no display; those count only when the
    // user asked for a driver (`asked`, SDL_VIDEODRIVER, null or empty when unset).
    static bool ShowsWindow(const char* driver, const char* asked);

    // Starts SDL's video and SDL2_ttf and opens the window, where it was when it was last
    // closed (fitted to the screens there are now) or at its default size, fitted to the
    // screen; null with `error` set when it cannot, a display to show it on included.
    // `resourcesDir` holds the fonts and pictures.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options,
                                           const std::string& resourcesDir, ILog* log,
                                           std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's size in pixels.
    Vec2 PixelSize() const;
    // A text's layout as the window draws it (see SceneRenderer::Measure).
    SceneRenderer::Layout Measure(const std::string& text, int px, bool bold, int wrap) {
        return sceneRenderer_->Measure(text, px, bold, wrap);
    }

    // Brings the window to the front, restored if it was minimised: for a later launch of
    // the game, which hands its link to this one instead of opening a window of its own.
    void Raise();

    // Runs the game until SDL reports a quit or the game sets Runtime::quitRequested, then
    // keeps the window's size and place for the next run.
    // `screenSize` is told the window's size before the first frame and after every resize;
    // `firstPresent` is called once, right after the first frame is on the screen.
    void Run(Runtime& rt, const std::function<void(Vec2)>& screenSize,
             const std::function<void()>& firstPresent);

  private:
    SdlWindow() = default;
    // True when the game should look at the event (input, resize, repaint).
    bool Handle(const SDL_Event& ev, Runtime& rt, const std::function<void(Vec2)>& screenSize);
    void NotePlacement();  // the window's place, when it is neither maximised nor full screen
    void KeepPlacement();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    SdlInput input_;
    bool quit_ = false;
    bool repaint_ = false;  // the window's picture was lost (exposed, resized)
    // The software renderer draws into the window's surface, whose pixels the scene
    // renderer may then fill directly, and which keeps the last picture between presents:
    // a frame may then paint only what changed.
    bool software_ = false;
    std::string placementFile_;
    WindowRect normal_;  // the place of the window when last neither maximised nor full screen
    ILog* log_ = nullptr;
};
