// The web game: the same scene, components and level packs as the desktop's, in a page. The
// page (site/index.html and its scripts) reads the settings store and loads the resources
// before main() runs; after that it drives the game through the functions below: frames on
// the browser's animation frames, pointer and key input, the canvas's size, the page being
// hidden, the back key, and, opened with ?driver=1, the headless driver's commands.
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/DesktopAppInfo.h"
#include "app/GameManagerCalls.h"
#include "app/HeadlessDriver.h"
#include "app/LevelPackProvider.h"
#include "app/MainScene.h"
#include "app/SceneTexts.h"
#include "app/SceneToast.h"
#include "app/TeeLog.h"
#include "app/calls/SceneCalls.h"
#include "backends/sdl/SdlInput.h"
#include "backends/web/PageBridge.h"
#include "backends/web/PageText.h"
#include "backends/web/WebAnalytics.h"
#include "backends/web/WebCanvas.h"
#include "backends/web/WebServices.h"
#include "backends/web/WebSettingsStore.h"
#include "board/Block.h"
#include "board/SudokuManager.h"
#include "menus/LocalizationData.h"
#include "menus/LocalizationManager.h"
#include "platform/Animator.h"
#include "platform/BothToasts.h"
#include "platform/CallRegistry.h"
#include "platform/Config.h"
#include "platform/FileResources.h"
#include "platform/FrameTiming.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/FakeAdService.h"
#include "platform/fakes/FakeAppInfo.h"
#include "platform/fakes/RecordingAppEvents.h"
#include "platform/fakes/RecordingBrowser.h"
#include "platform/fakes/RecordingClipboard.h"
#include "platform/fakes/RecordingEventAnalytics.h"
#include "platform/fakes/RecordingProductAnalytics.h"
#include "platform/fakes/RecordingToast.h"
#include "platform/ingame/InGameAdService.h"
#include "platform/noads/NoAdService.h"
#include "reminders/UtNotifications.h"
#include "themes/Theme.h"
#include "themes/ThemeManager.h"

namespace {
constexpr const char* kResources = "/resources";  // where the page's loader puts them
constexpr Micros kFramePeriod = 16667;            // at most 60 frames a second

// Both halves of a service: the real one and the driver's recording, for `clipboard` and
// `browser` (platform/BothToasts.h serves `toasts`).
struct BothClipboards : IClipboard {
    IClipboard* a;
    RecordingClipboard* b;
    BothClipboards(IClipboard* x, RecordingClipboard* y) : a(x), b(y) {}
    void SetText(const std::string& text) override {
        a->SetText(text);
        b->SetText(text);
        lastSet = text;
    }
    // The recording's: the same as the page's, or what a driver's `clipboard TEXT` put there.
    std::string GetText() const override { return b->GetText(); }
    // The text a driver's `clipboard TEXT` put there, as another program would; otherwise the
    // page's own reading of the system clipboard, so that a test can take that path too.
    void ReadText(std::function<void(const std::string&)> done) override {
        if (b->text != lastSet)
            done(b->text);
        else
            a->ReadText(std::move(done));
    }
    std::string lastSet;  // what the game copied last
};
struct BothBrowsers : IBrowser {
    IBrowser* a;
    IBrowser* b;
    BothBrowsers(IBrowser* x, IBrowser* y) : a(x), b(y) {}
    void OpenURL(const std::string& url) override {
        a->OpenURL(url);
        b->OpenURL(url);
    }
};

// Everything the running page holds; made once by main() and kept for the page's life.
struct WebGame {
    WebLog console;
    TeeLog log{&console};  // the driver's `log` reads the lines since it last asked
    bool keepLog = false;  // only a driver page keeps them
    FileResources resources{kResources};
    Config config;
    WebSettingsStore store{&log};
    WebClipboard clipboard;
    WebBrowser browser{&log};
    WebSystemLanguage language;
    WebLightSensor light;
    WebHttp http;
    WebNotifications notifications;
    std::unique_ptr<WebLaunchExtras> launch;
    SceneToast toast;
    DesktopAppInfo appInfo{SUDOKU_VERSION};
    FakeAppInfo driverAppInfo;  // a driver's page: the build's version, 1 January
    // The driver's recordings beside the real services.
    RecordingToast recordedToasts;
    RecordingClipboard recordedClipboard;
    RecordingBrowser recordedBrowser;
    BothToasts bothToasts{&toast, &recordedToasts};
    BothClipboards bothClipboards{&clipboard, &recordedClipboard};
    BothBrowsers bothBrowsers{&browser, &recordedBrowser};
    // Analytics (consent, outbox, sender), with the driver's recorders beside it for `events`.
    AnalyticsRecorder recordedReports;
    RecordingProductAnalytics recordedProduct{recordedReports};
    RecordingEventAnalytics recordedEvents{recordedReports};
    RecordingAppEvents recordedAppEvents{recordedReports};
    std::unique_ptr<WebAnalytics> analytics;

    std::unique_ptr<IAdService> ads;
    FakeAdService* driverAds = nullptr;  // the driver's scripted ads, when they are the page's
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<HeadlessDriver> driver;
    std::ostringstream driverOut, driverErr;
    long long driverFrames = 0;  // frames the last driver command asked for

    // The loop's clock: the page's time in microseconds at the last frame.
    Micros lastFrame = 0;
    // A driver's page opened with ?clock=frames: every frame is a 60th of a second on the
    // game's clock, whatever the page's time, as on the headless driver's virtual clock.
    bool framesClock = false;
    uint64_t framesCounted = 0;
    bool started = false;
    bool dirty = true;  // input arrived, or the picture was lost: a frame is due
    bool presented = false;
    bool boardShown = false;  // a picture with a level on the board has been drawn
    std::string pageColours;  // the scheme's colours the page was last given
    float cssToPixels = 1;    // device pixels per CSS pixel
    Vec2 size{1, 1};          // canvas pixels
};

WebGame* g_game = nullptr;

void LoadConfig(WebGame& g) {
    if (auto text = g.resources.LoadText("config")) {
        if (auto err = g.config.LoadJson(*text))
            g.log.Line("config.json could not be read: " + *err);
    } else {
        g.log.Line("config.json is missing from the resources");
    }
    // "Rate Us" on the web opens a web page: the desktop's software-centre page means nothing
    // to a browser.
    if (const std::string page = g.config.Get("web_store_address"); !page.empty())
        g.config.Set("store_address", page);
    // NAME=VALUE lines from the page: the share link's base is the address the game is served
    // from, and ?set=NAME=VALUE parameters for tests.
    std::istringstream lines(TakePageText(sudoku_config_overrides()));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            if (auto err = g.config.Override(line))
                g.log.Line("setting " + line + " ignored: " + *err);
}

// The page's own texts (its notices, the overlay of a game played elsewhere, the reminder's
// offer) from the localisation files, as the game shows its own: the English file's, and over
// them the language's, as a JSON object of key -> text.
std::string PageTexts(const IResources& resources, const std::string& language) {
    static const char* const kKeys[] = {
        "page_store_off",       "page_store_full",     "page_store_blocked", "page_elsewhere",
        "reminder_offer_title", "reminder_offer_text", "reminder_offer_yes", "reminder_offer_no"};
    nlohmann::json texts = nlohmann::json::object();
    for (const std::string& file :
         {std::string("localizedText_en"), LocalizationManager::FileForLanguage(language)}) {
        const std::optional<std::string> text = resources.LoadText(file);
        const std::optional<LocalizationData> data =
            text ? LocalizationDataFromJson(*text) : std::nullopt;
        if (!data) continue;
        for (const LocalizationItem& item : data->items)
            for (const char* key : kKeys)
                if (item.key == key) texts[key] = item.value;
    }
    return texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Css(const Color& c) {
    char text[8];
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// The page around the canvas and the system's bars take the scheme's colours.
void FollowScheme(WebGame& g) {
    const ThemeManager* themes = ThemeManager::intance;
    if (!themes) return;
    const Theme& t = themes->CurrentTheme();
    std::string background = Css(t.Bacground), bar = Css(t.darkColor);
    if (background + bar == g.pageColours) return;
    g.pageColours = background + bar;
    sudoku_page_colours(background.c_str(), bar.c_str());
}

// A level's givens are on the board (an empty board has none).
bool LevelOnBoard() {
    const SudokuManager* board = SudokuManager::intance;
    return board && std::any_of(board->blocks.begin(), board->blocks.end(),
                                [](const Block* b) { return b && !b->canEdit(); });
}

// After a frame: the picture drawn, and the page's colours following the scheme.
void Present(WebGame& g) {
    g.dirty = false;
    if (!g.keepLog) g.log.Take();
    FollowScheme(g);
    if (g.canvas->Draw(g.rt->scene()) && !g.presented) {
        g.presented = true;
        sudoku_first_frame();
    }
    if (!g.boardShown && g.presented && LevelOnBoard()) {
        g.boardShown = true;
        sudoku_board_frame();
    }
}

bool Busy(Runtime& rt) {
    return rt.animator().Any() || rt.scheduler().NeedsFrames() || rt.scene().HasPendingStarts();
}

void MakeDriver(WebGame& g) {
    DriverServices ds;
    ds.registry = &CallRegistry::Global();
    ds.log = &g.log;
    ds.toasts = &g.recordedToasts;
    ds.clipboard = &g.recordedClipboard;
    ds.browser = &g.recordedBrowser;
    ds.screenshot = [](const std::string&) -> std::optional<std::string> {
        return std::string("a page takes no screenshots: use the browser's");
    };
    ds.screenSize = [](Vec2) {};  // the page's viewport decides the size
    ds.measureText = [&g](const std::string& text, int px, bool bold, int wrap) {
        const SceneRenderer::Layout m = g.canvas->Measure(text, px, bold, wrap);
        return TextLayout{m.width,     m.height, m.lines, m.brokenWord, m.missingGlyph, m.boxWidth,
                          m.boxHeight, m.inkX,   m.inkY,  m.inkWidth,   m.inkHeight};
    };
    ds.ads = g.driverAds;
    ds.appPaused = [](bool paused) { MainScene::ApplicationPaused(paused); };
    ds.appQuit = [] {};  // a page is not ended by its driver
    ds.runFrames = [&g](long long n) { g.driverFrames += n; };
    g.driver = std::make_unique<HeadlessDriver>(*g.rt, std::move(ds), g.driverOut, g.driverErr);
    g.driver->AddCommand(
        "events",
        [&g](HeadlessDriver& d, const HeadlessDriver::Line& l) -> std::optional<std::string> {
            if (!l.args.empty()) return "events takes no arguments";
            for (const std::string& line : g.recordedReports.TakeLines()) d.Print(line);
            return std::nullopt;
        });
}
}  // namespace

extern "C" {

// One turn of the page's loop at page time `nowMs`. Returns when the next frame is due, in
// milliseconds from now: 0 at the next animation frame, -1 not until input comes, -2 never:
// the game asks to leave (a second back press in time).
EMSCRIPTEN_KEEPALIVE double web_frame(double nowMs) {
    if (!g_game || !g_game->rt) return -1;
    WebGame& g = *g_game;
    Runtime& rt = *g.rt;
    if (rt.quitRequested) return -2;
    const Micros now = static_cast<Micros>(nowMs * 1000);
    if (!g.started) {
        g.started = true;
        g.lastFrame = now - kFramePeriod;
    }
    if (g.framesClock) {
        rt.Frame(FrameDeltaAt60(g.framesCounted++));
        Present(g);
        return rt.quitRequested ? -2 : 0;  // the page runs the frames its driver asks for
    }
    Micros since = now - g.lastFrame;
    const std::optional<Micros> deadline = rt.scheduler().NextRealDeadline();
    const bool busy = g.dirty || Busy(rt);
    const bool due = deadline && rt.clock.RealTime() + since >= *deadline;
    if (busy || due) {
        // After a rest the clock first catches up in a frame of its own, so that what the
        // input starts sees an ordinary frame of 1/60 s, as on the desktop.
        if (g.presented && !busy && since > 2 * kFramePeriod) {
            rt.Frame(since - kFramePeriod);
            g.lastFrame += since - kFramePeriod;
            since = kFramePeriod;
        }
        rt.Frame(since);
        g.lastFrame = now;
        Present(g);
    }
    if (rt.quitRequested) return -2;
    if (g.dirty || Busy(rt)) return 0;
    const std::optional<Micros> next = rt.scheduler().NextRealDeadline();
    if (!next) return -1;
    return std::max<double>(0, static_cast<double>(*next - rt.clock.RealTime()) / 1000.0);
}

// The canvas's size in CSS pixels and the device's pixel ratio.
EMSCRIPTEN_KEEPALIVE void web_resize(double cssWidth, double cssHeight, double ratio) {
    if (!g_game) return;
    WebGame& g = *g_game;
    g.cssToPixels = static_cast<float>(ratio > 0 ? ratio : 1);
    const int w = static_cast<int>(std::lround(cssWidth * g.cssToPixels));
    const int h = static_cast<int>(std::lround(cssHeight * g.cssToPixels));
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.canvas->Resize(w, h);
    MainScene::SetScreenSize(g.rt->scene(), g.size);
    g.dirty = true;
}

// A pointer (the first finger, or the mouse) going down (0), moving (1) or up (2) at CSS
// pixels from the canvas's upper left.
EMSCRIPTEN_KEEPALIVE void web_pointer(int phase, double x, double y) {
    if (!g_game) return;
    WebGame& g = *g_game;
    const Vec2 p{static_cast<float>(x) * g.cssToPixels,
                 g.size.y - static_cast<float>(y) * g.cssToPixels};
    Scene& scene = g.rt->scene();
    if (phase == 0) scene.PointerDown(p);
    if (phase == 1) scene.PointerMove(p);
    if (phase == 2) scene.PointerUp(p);
    g.dirty = true;
}

// A key, as SDL names it (the page translates the browser's key names), with SDL's modifier
// bits; true when the game has a use for it, so the page can keep the browser's own use away.
EMSCRIPTEN_KEEPALIVE int web_key(int sdlKey, int mod) {
    if (!g_game) return 0;
    auto k = SdlInput::KeyFor(static_cast<SDL_Keycode>(sdlKey), static_cast<Uint16>(mod));
    if (!k) return 0;
    g_game->rt->input().PressKey(*k);
    g_game->dirty = true;
    return 1;
}

// The system's back key (the browser's back): heard in the next frame, which runs at once, so
// the page knows whether the game now asks to leave.
EMSCRIPTEN_KEEPALIVE int web_back(double nowMs) {
    if (!g_game) return 0;
    g_game->rt->input().PressKey(Key::Back);
    g_game->dirty = true;
    web_frame(nowMs);
    return g_game->rt->quitRequested ? 1 : 0;
}

// The page hidden (another tab, the home screen, a full-screen ad) or shown again.
EMSCRIPTEN_KEEPALIVE void web_visibility(int hidden) {
    if (!g_game) return;
    MainScene::ApplicationPaused(hidden != 0);
    g_game->dirty = true;
}

// The page goes away (closed, reloaded, navigated from).
EMSCRIPTEN_KEEPALIVE void web_page_hide() {
    if (g_game) MainScene::ApplicationQuit();
}

EMSCRIPTEN_KEEPALIVE void web_store_failed(const char* why) {
    if (g_game) g_game->store.Failed(why ? why : "");
}

EMSCRIPTEN_KEEPALIVE void web_store_recovered() {
    if (g_game) g_game->store.Recovered();
}

EMSCRIPTEN_KEEPALIVE void web_reminder_clicked(int id) {
    if (!g_game) return;
    g_game->notifications.Clicked(id);
    g_game->dirty = true;
}

// One driver command. The answer is its output lines, then, after a line holding only "\x01",
// the error (empty when none) and the frames it asks the page to run before it is answered.
EMSCRIPTEN_KEEPALIVE char* web_driver(const char* line) {
    std::string out;
    if (!g_game || !g_game->driver)
        return strdup("\x01\nno driver: open the page with ?driver=1\n0");
    WebGame& g = *g_game;
    g.driverFrames = 0;
    g.driverOut.str("");
    // After the game has asked to leave nothing more runs, as at the end of a headless run.
    if (g.driver->quit() || g.rt->quitRequested) return strdup("\x01\n\n0");
    auto error = g.driver->Execute(line ? line : "");
    g.dirty = true;
    out = g.driverOut.str();
    out += "\x01\n" + error.value_or("") + "\n" + std::to_string(g.driverFrames);
    return strdup(out.c_str());
}
}

int main() {
    auto* g = new WebGame();  // lives as long as the page
    g_game = g;
    g->keepLog = sudoku_driver_wanted() != 0;
    g->framesClock = g->keepLog && sudoku_clock_counts_frames() != 0;
    LoadConfig(*g);
    // Before anything the page may have to say, such as a store it could not open.
    sudoku_page_texts(PageTexts(g->resources, g->language.Language()).c_str());
    g->store.onFailure = [](const std::string& why) { sudoku_store_unavailable(why.c_str()); };
    g->store.LoadFromPage();
    g->launch = std::make_unique<WebLaunchExtras>(WebLaunchExtras::FromPage(&g->log));
    if (TTF_Init() != 0) g->log.Line(std::string("SDL_ttf could not start: ") + TTF_GetError());

    Services s;
    s.store = &g->store;
    s.resources = &g->resources;
    s.log = &g->log;
    s.config = &g->config;
    s.http = &g->http;
    s.light = &g->light;
    s.language = &g->language;
    s.launch = g->launch.get();
    s.notifications = &g->notifications;
    s.toast = g->keepLog ? static_cast<IToast*>(&g->bothToasts) : &g->toast;
    s.clipboard = g->keepLog ? static_cast<IClipboard*>(&g->bothClipboards) : &g->clipboard;
    s.browser = g->keepLog ? static_cast<IBrowser*>(&g->bothBrowsers) : &g->browser;
    // The web has no ad network: the ad-free service, or the test ads when asked for
    // (?set=ad_service=test). A driver's page, like a headless run, has the driver's own
    // service by default, whose callbacks its `ad` command delivers.
    const std::string adService = g->config.Get("ad_service");
    if (adService == "test" || adService == "ingame") {
        InGameAdService::Options ad;
        ad.fail = g->config.Get("ad_fail") == "1";
        // A covering test ad is the game in the background, as a full-screen ad is on a phone.
        ad.covered = [](bool covered) { MainScene::ApplicationPaused(covered); };
        g->ads = std::make_unique<InGameAdService>(ad, &g->log);
    } else if (adService.empty() && g->keepLog) {
        auto driverAds = std::make_unique<FakeAdService>();
        g->driverAds = driverAds.get();
        g->ads = std::move(driverAds);
    } else {
        if (!adService.empty() && adService != "none")
            g->log.Line("ad_service=" + adService +
                        " is not an ad service here (none or test); no ads");
        g->ads = std::make_unique<NoAdService>(&g->log);
    }
    s.ads = g->ads.get();
    WebAnalytics::Mirrors mirrors;
    if (g->keepLog) mirrors = {&g->recordedProduct, &g->recordedEvents, &g->recordedAppEvents};
    g->analytics = std::make_unique<WebAnalytics>(g->config, g->store, &g->log, mirrors);
    g->analytics->Fill(s);
    LevelPackProvider::Install(g->resources, &g->log);

    g->rt = std::make_unique<Runtime>(s);
    g->canvas = std::make_unique<WebCanvas>(kResources, &g->log);
    g->toast.measureLines = [g](const std::string& text, int px, int wrap) {
        return g->canvas->Measure(text, px, false, wrap).lines;
    };
    // The scene is built for the canvas's size; the page tells every later one.
    g->cssToPixels = static_cast<float>(sudoku_pixel_ratio());
    g->size = {std::round(static_cast<float>(sudoku_canvas_css(0)) * g->cssToPixels),
               std::round(static_cast<float>(sudoku_canvas_css(1)) * g->cssToPixels)};
    g->rt->scene().SetScreenSize(g->size);
    // A driver's page reports the same on every day, as a headless run does: its app facts
    // and its local wall clock are fixed (1 January 2026, 09:00).
    IAppInfo* appInfo = &g->appInfo;
    if (g->keepLog) {
        g->driverAppInfo.version = SUDOKU_VERSION;
        appInfo = &g->driverAppInfo;
        UtNotifications::localNow = [] { return LocalDateTime{2026, 1, 1, 9, 0, 0}; };
    }
    MainScene::Build(*g->rt, appInfo);
    g->analytics->Start(*g->rt);
    RegisterGameManagerCalls(CallRegistry::Global());
    RegisterSceneCalls(CallRegistry::Global());
    if (g->keepLog) MakeDriver(*g);
    return 0;
}
