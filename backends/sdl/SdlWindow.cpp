#include "backends/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Animator.h"
#include "platform/ILog.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {
constexpr Micros kFramePeriod = 16667;  // at most 60 frames a second

Micros ToMicros(Uint64 ticks) {
    static const Uint64 freq = SDL_GetPerformanceFrequency();
    return static_cast<Micros>(ticks / freq * 1000000 + ticks % freq * 1000000 / freq);
}

// Milliseconds to sleep until `micros` from now have passed, rounded up so the loop never
// wakes before a wait is due.
int SleepMs(Micros micros) {
    return micros <= 0 ? 0 : static_cast<int>((micros + 999) / 1000);
}

// The usable area (without panels) of every screen, the first screen first.
std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// Where the window opens, and whether maximised.
WindowPlacement Opening(const WindowOptions& options, ILog* log) {
    const std::vector<WindowRect> areas = UsableAreas();
    std::optional<WindowPlacement> kept;
    if (!options.placementFile.empty()) kept = window_placement::Load(options.placementFile);
    if (!kept) return {window_placement::Default(options.width, options.height, areas), false};
    if (options.sizeGiven) {
        kept->rect.w = options.width;
        kept->rect.h = options.height;
    }
    WindowPlacement p{window_placement::Fit(kept->rect, areas), kept->maximized};
    if (log && p.rect != kept->rect) {
        std::string from = window_placement::Format(*kept), to = window_placement::Format(p);
        from.pop_back();  // the line's end
        to.pop_back();
        log->Line("Window: the kept place " + from + " is off the screens now; opened at " + to);
    }
    return p;
}

// The window's icon in the title bar and the task switcher (_NET_WM_ICON on X11).
void SetIcon(SDL_Window* window, const std::string& file, ILog* log) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        if (log) log->Line("Window: no icon from " + file + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Starts SDL's video with the window class `desktopId` (none: SDL's own). SDL 2 takes the class
// from its environment when the video starts, for X11 and Wayland alike; a class a packager put
// there is kept, and the one put there here is taken away again, so that the programs the game
// starts (the browser) do not inherit it.
bool StartVideo(const std::string& desktopId) {
    const char* kClassVariables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
    bool setHere = false;
    if (!desktopId.empty() && !std::getenv(kClassVariables[0]) &&
        !std::getenv(kClassVariables[1])) {
        for (const char* name : kClassVariables) setenv(name, desktopId.c_str(), 0);
        setHere = true;
    }
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (setHere)
        for (const char* name : kClassVariables) unsetenv(name);
    return started;
}
}  // namespace

bool SdlWindow::ShowsWindow(const char* driver, const char* asked) {
    if (asked && *asked) return true;
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy";
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options,
                                           const std::string& resourcesDir, ILog* log,
                                           std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Read when the window's framebuffer is made: off means a plain shared-memory image.
    if (!options.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The name the desktop shows for the game where SDL speaks for it (the inhibitors of the
    // screen saver), instead of "My SDL application".
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // The click that brings the window forward is a tap like any other: without it SDL drops a
    // click that comes with the focus (a window manager that focuses on click), and the digit
    // typed next went into the cell selected before.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!StartVideo(options.desktopId)) return fail("SDL could not start its video");
    // Else the game would run unseen and end as if it had been played.
    if (!ShowsWindow(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        SDL_Quit();
        if (error)
            *error =
                "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset; "
                "SDL_VIDEODRIVER=offscreen runs the game without one)";
        return nullptr;
    }
    if (TTF_Init() != 0) return fail("SDL_ttf could not start");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const WindowPlacement at = Opening(options, log);
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), at.rect.x, at.rect.y, at.rect.w, at.rect.h,
                         static_cast<Uint32>(SDL_WINDOW_RESIZABLE) |
                             (at.maximized ? static_cast<Uint32>(SDL_WINDOW_MAXIMIZED) : 0u));
    if (!w->window_) return fail("the window could not be opened");
    SDL_SetWindowMinimumSize(w->window_, 240, 240);  // below that nothing of the board is readable
    SetIcon(w->window_, options.iconFile, log);
    w->normal_ = at.rect;
    w->placementFile_ = options.placementFile;
    w->log_ = log;
    Uint32 flags = options.accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                                       : SDL_RENDERER_SOFTWARE;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (!w->renderer_) return fail("the renderer could not be made");
    w->sceneRenderer_ = std::make_unique<SceneRenderer>(w->renderer_, resourcesDir, log);
    SDL_RendererInfo info;
    w->software_ =
        SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return w;
}

SdlWindow::~SdlWindow() {
    sceneRenderer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

Vec2 SdlWindow::PixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::Raise() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

SdlWindow::WindowKey SdlWindow::WindowKeyFor(SDL_Keycode key, Uint16 mod, bool repeat) {
    if (repeat) return WindowKey::None;
    const bool ctrl = (mod & KMOD_CTRL) != 0,
               others = (mod & (KMOD_SHIFT | KMOD_ALT | KMOD_GUI)) != 0;
    if (key == SDLK_q && ctrl && !others) return WindowKey::Quit;
    if (key == SDLK_F11 && !ctrl && !others) return WindowKey::ToggleFullScreen;
    return WindowKey::None;
}

bool SdlWindow::Handle(const SDL_Event& ev, Runtime& rt,
                       const std::function<void(Vec2)>& screenSize) {
    if (ev.type == SDL_KEYDOWN) {
        switch (WindowKeyFor(ev.key.keysym.sym, ev.key.keysym.mod, ev.key.repeat != 0)) {
            case WindowKey::Quit:
                quit_ = true;  // the same way out as closing the window: saved as on close
                return false;
            case WindowKey::ToggleFullScreen: {
                const bool full =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                repaint_ = true;
                return true;
            }
            case WindowKey::None:
                break;
        }
    }
    switch (ev.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    NotePlacement();
                    screenSize(PixelSize());
                    repaint_ = true;
                    return true;
                case SDL_WINDOWEVENT_MOVED:
                    NotePlacement();
                    return false;
                case SDL_WINDOWEVENT_EXPOSED:
                    repaint_ = true;
                    return true;
                default:
                    return false;
            }
        default:
            return input_.Handle(ev, rt.scene(), rt.input());
    }
}

void SdlWindow::NotePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
    SDL_GetWindowSize(window_, &normal_.w, &normal_.h);
    // The position is the inside's, but a window manager places a new window's frame where it
    // is asked to (ICCCM's north-west gravity): kept as the frame's, the window opens where it
    // was instead of a title bar lower every time.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        normal_.x -= left;
        normal_.y -= top;
    }
}

void SdlWindow::KeepPlacement() {
    if (placementFile_.empty()) return;
    NotePlacement();
    const bool maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (!window_placement::Save(placementFile_, {normal_, maximized}) && log_)
        log_->Line("Window: its size and place could not be kept in " + placementFile_);
}

namespace {
bool Busy(Runtime& rt) {
    return rt.animator().Any() || rt.scheduler().NeedsFrames() || rt.scene().HasPendingStarts();
}

// A mouse moving over the window with no button down is nothing the game hears.
bool Matters(const SDL_Event& ev) {
    return ev.type != SDL_MOUSEMOTION || ev.motion.state != 0;
}
}  // namespace

void SdlWindow::Run(Runtime& rt, const std::function<void(Vec2)>& screenSize,
                    const std::function<void()>& firstPresent) {
    screenSize(PixelSize());
    const Uint64 origin = SDL_GetPerformanceCounter();
    auto now = [origin] { return ToMicros(SDL_GetPerformanceCounter() - origin); };
    Micros lastFrame = 0;  // on the loop's own clock, microseconds since Run began
    bool dirty = true;     // the first frame, and the first picture, are always due
    bool presented = false;
    std::vector<SDL_Event> events;
    while (!quit_ && !rt.quitRequested) {
        Micros since = now() - lastFrame;
        bool busy = dirty || Busy(rt);
        std::optional<Micros> deadline = rt.scheduler().NextRealDeadline();  // on the real clock
        int timeout = -1;                                                    // sleep until an event
        if (!presented)
            timeout = 0;
        else if (busy)
            timeout = SleepMs(kFramePeriod - since);
        else if (deadline)  // and no sooner than the next frame may run: a wait that comes
                            // due just after a frame would otherwise spin until then
            timeout = SleepMs(
                std::max(*deadline - (rt.clock.RealTime() + since), kFramePeriod - 1000 - since));

        events.clear();
        SDL_Event ev;
        int got = timeout == 0  ? SDL_PollEvent(&ev)
                  : timeout < 0 ? SDL_WaitEvent(&ev)
                                : SDL_WaitEventTimeout(&ev, timeout);
        while (got) {
            events.push_back(ev);
            got = SDL_PollEvent(&ev);
        }
        since = now() - lastFrame;
        bool due = deadline && rt.clock.RealTime() + since >= *deadline;
        if (!busy && !due && std::none_of(events.begin(), events.end(), Matters)) continue;

        // After a sleep the clock first catches up in a frame of its own, before the input is
        // heard: whatever the input or a resumed wait starts (an animation, say) then sees an
        // ordinary frame of 1/60 s, as in a game that never sleeps, not the whole pause.
        if (presented && !busy && since > 2 * kFramePeriod) {
            rt.Frame(since - kFramePeriod);
            lastFrame += since - kFramePeriod;
            since = kFramePeriod;
        }
        for (const SDL_Event& e : events)
            if (Handle(e, rt, screenSize)) dirty = true;
        if (quit_ || rt.quitRequested) break;

        busy = dirty || Busy(rt);
        due = deadline && rt.clock.RealTime() + since >= *deadline;
        if (!busy && !due) continue;
        if (presented && since + 1000 < kFramePeriod) continue;  // too soon after the last frame

        Micros t = now();
        rt.Frame(t - lastFrame);
        lastFrame = t;
        dirty = false;
        // A frame that changed nothing on the screen (a once-a-second upkeep, say) is not
        // drawn again, unless the window asked to be repainted; with the software renderer,
        // whose window surface keeps the last picture, only the changed part is drawn.
        using Redraw = SceneRenderer::Redraw;
        Redraw how = !presented || repaint_ ? Redraw::Whole
                     : software_            ? Redraw::Damaged
                                            : Redraw::IfChanged;
        repaint_ = false;
        if (software_) sceneRenderer_->SetSurface(SDL_GetWindowSurface(window_));
        const SceneRenderer::Painted painted = sceneRenderer_->Draw(rt.scene(), how);
        if (painted == SceneRenderer::Painted::Nothing) continue;
        if (painted == SceneRenderer::Painted::Part) {
            // Only the changed rectangles go to the screen: what SDL_RenderPresent does
            // for the software renderer, but for the whole window.
            const std::vector<SDL_Rect>& damage = sceneRenderer_->damageRects();
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
        if (!presented) {
            presented = true;
            if (firstPresent) firstPresent();
        }
    }
    KeepPlacement();
}
