// The game binary: reads the command line, makes the real services once, builds the scene and
// runs it in a window or under the headless driver.
#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopAppInfo.h"
#include "app/GameManagerCalls.h"
#include "app/HeadlessDriver.h"
#include "app/HeadlessHttp.h"
#include "app/LevelPackProvider.h"
#include "app/MainScene.h"
#include "app/SceneToast.h"
#include "app/TeeLog.h"
#include "app/calls/SceneCalls.h"
#include "backends/curl/CurlHttp.h"
#include "backends/desktop/DesktopLaunch.h"
#include "backends/linux/DesktopServices.h"
#include "backends/linux/FreedesktopNotifier.h"
#include "backends/sdl/SdlBrowser.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sdl/SdlOffscreen.h"
#include "backends/sdl/SdlSystemLanguage.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sqlite/SqliteSettingsStore.h"
#include "board/SudokuManager.h"
#include "platform/BothToasts.h"
#include "platform/CallRegistry.h"
#include "platform/Config.h"
#include "platform/FileLog.h"
#include "platform/FileResources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "platform/fakes/AnalyticsRecorder.h"
#include "platform/fakes/FakeAdService.h"
#include "platform/fakes/FakeAppInfo.h"
#include "platform/fakes/FakeLightSensor.h"
#include "platform/fakes/FakeNotifications.h"
#include "platform/fakes/FakeSystemLanguage.h"
#include "platform/fakes/RecordingAppEvents.h"
#include "platform/fakes/RecordingBrowser.h"
#include "platform/fakes/RecordingClipboard.h"
#include "platform/fakes/RecordingEventAnalytics.h"
#include "platform/fakes/RecordingProductAnalytics.h"
#include "platform/fakes/RecordingToast.h"
#include "reminders/UtNotifications.h"

namespace fs = std::filesystem;

namespace {
const auto g_mainEntered = std::chrono::steady_clock::now();

double MsSinceMain() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now() - g_mainEntered).count();
}

constexpr int kExitUsage = 2;
// How long `sudoku --remind` waits for the player to click the reminder it showed. A desktop
// that keeps notifications in a list keeps them past their time on the screen; after this the
// reminder is taken away, as its click would reach nobody.
constexpr int kReminderAnswerWaitMs = 2 * 60 * 60 * 1000;

// The resources folder next to the binary (a build tree), or the installed one.
fs::path ResourcesDir() {
    fs::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    }
    if (fs::exists(base / "resources")) return base / "resources";
    if (fs::exists(base / ".." / "share" / "sudoku" / "resources"))
        return (base / ".." / "share" / "sudoku" / "resources").lexically_normal();
    return base / "resources";
}

// The game's icon for its window and its reminders: the build's copy beside the resources, or
// the one installed for the launchers (share/icons beside share/sudoku).
fs::path WindowIcon(const fs::path& resourcesDir) {
    const fs::path built = resourcesDir / "window-icon.png";
    if (fs::exists(built)) return built;
    return (resourcesDir / ".." / ".." / "icons" / "hicolor" / "128x128" / "apps" /
            (std::string(FreedesktopNotifier::kDesktopId) + ".png"))
        .lexically_normal();
}

// The data folder: --data-dir, else the system's place for the user's data. With HOME unset
// (a service, a sanitised environment) the home folder comes from the password database, so
// the game never writes its data into whatever folder it was started from. Empty when there
// is no home at all.
fs::path DataDir(const AppOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if ((!home || !*home) && (!xdg || !*xdg)) {
        std::vector<char> buf(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found ||
            !found->pw_dir || found->pw_dir[0] != '/')
            return {};
        setenv("HOME", found->pw_dir, 1);  // for SDL and every library that looks there
    }
    fs::path dir;
    if (char* p = SDL_GetPrefPath("sudoku", "sudoku")) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

// The settings of the build from config.json, then the command line's overrides; an unknown
// name or a malformed assignment is an error message.
std::optional<std::string> LoadConfig(Config& config, const IResources& resources, ILog& log,
                                      const std::vector<std::string>& overrides) {
    if (auto text = resources.LoadText("config")) {
        if (auto err = config.LoadJson(*text)) log.Line("config.json could not be read: " + *err);
    } else {
        log.Line("config.json is missing from the resources");
    }
    for (const std::string& s : overrides)
        if (auto err = config.Override(s)) return "--set " + s + ": " + *err;
    return std::nullopt;
}

// The ad service `--set ad_service` chooses: "none" the ad-free one, "test" the test ads
// ("ingame", their older name, too); empty leaves the mode's default. Another value is an
// error message.
std::variant<DesktopServicesOptions::Ads, std::string> AdChoice(
    const Config& config, DesktopServicesOptions::Ads byDefault) {
    using Ads = DesktopServicesOptions::Ads;
    const std::string v = config.Get("ad_service");
    if (v.empty()) return byDefault;
    if (v == "none") return Ads::AdFree;
    if (v == "test" || v == "ingame") return Ads::Test;
    return "--set ad_service=" + v + ": the ad service is none or test";
}

// The launch extras given as options; a link on the command line adds to them.
std::map<std::string, std::string> LaunchFlags(const AppOptions& o) {
    std::map<std::string, std::string> flags;
    if (o.namestring) flags["namestring"] = *o.namestring;
    if (o.levelstring) flags["levelstring"] = *o.levelstring;
    return flags;
}

// The window losing and regaining the focus, and a mobile system's background, as the game's
// pause and return.
int FocusWatch(void*, SDL_Event* ev) {
    const bool lost =
        (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
        ev->type == SDL_APP_DIDENTERBACKGROUND;
    const bool gained =
        (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ||
        ev->type == SDL_APP_DIDENTERFOREGROUND;
    if ((lost || gained) && Runtime::Exists()) MainScene::ApplicationPaused(lost);
    return 1;
}

// Another game holds the data folder but does not answer: this launch ends rather than write
// the same folder beside it.
int GameNotAnswering(const fs::path& dataDir) {
    std::cerr << "sudoku: a game running on " << dataDir.string()
              << " does not answer; close it, or end it if it hangs, and try again\n";
    return 1;
}

Task QuitAfter(float seconds) {
    co_await WaitRealSeconds{seconds};
    Runtime::Get().quitRequested = true;
}

// What both modes make the same way.
struct Common {
    fs::path resourcesDir;
    fs::path dataDir;
    FileResources resources;
    Config config;
    FakeLightSensor light;  // the desktop has no light sensor: --lux, or no reading
    CurlHttp http;          // the connectivity probe before a new game
    std::unique_ptr<ISystemLanguage> language;
    explicit Common(fs::path res) : resourcesDir(res), resources(res) {}
};

Services MakeServices(Common& c, ILog* log, ISettingsStore* store) {
    Services s;
    s.store = store;
    s.resources = &c.resources;
    s.log = log;
    s.config = &c.config;
    s.light = &c.light;
    s.language = c.language.get();
    s.http = &c.http;
    return s;
}

int RunHeadless(const AppOptions& o, Common& c) {
    std::ifstream file;
    if (!o.script.empty()) {
        file.open(o.script);
        if (!file) {
            std::cerr << "sudoku: cannot read the script " << o.script << "\n";
            return kExitUsage;
        }
    }
    FileLog fileLog(c.dataDir / "sudoku.log");
    TeeLog log(&fileLog);
    if (auto err = LoadConfig(c.config, c.resources, log, o.settings)) {
        std::cerr << "sudoku: " << *err << "\n";
        return kExitUsage;
    }
    // Headless runs bring the driver's scripted ads unless a script asks for another service.
    const auto ads = AdChoice(c.config, DesktopServicesOptions::Ads::Own);
    if (auto* err = std::get_if<std::string>(&ads)) {
        std::cerr << "sudoku: " << *err << "\n";
        return kExitUsage;
    }
    DesktopLaunch launch(LaunchFlags(o), o.link, &log);
    if (launch.HandOff(c.dataDir, true)) return 0;
    if (launch.Unreachable()) return GameNotAnswering(c.dataDir);
    if (launch.HeldElsewhere()) {
        std::cerr << "sudoku: a game is running on " << c.dataDir.string()
                  << "; a second one there would write over its game. Give this run a folder of "
                     "its own with --data-dir\n";
        return 1;
    }
    auto store = SqliteSettingsStore::Open(c.dataDir / "settings.sqlite", &log);
    // Headless runs are alike on every machine: English unless told otherwise.
    c.language = std::make_unique<FakeSystemLanguage>(o.lang.value_or("en"));
    RecordingClipboard clipboard;
    RecordingToast toasts;
    // Toasts are recorded for the `toasts` command and drawn as the window draws them, so
    // screenshots show them too.
    SceneToast drawnToasts;
    BothToasts bothToasts(&toasts, &drawnToasts);
    RecordingBrowser browser;
    Services services = MakeServices(c, &log, store.get());
    HeadlessHttp waitedHttp(c.http);
    services.http = &waitedHttp;
    services.clipboard = &clipboard;
    services.toast = &bothToasts;
    services.browser = &browser;
    services.launch = launch.extras();
    // The real analytics (outbox, consent, sender) with the driver's recorders beside them, so
    // that what the game reported shows whatever the consent says; no desktop notifications or
    // light sensor, which the driver replaces with its own, and the driver's ads unless a
    // script asks for the test ads (--set ad_service=test, for scripts that watch a rewarded
    // video to its end) or the ad-free service (--set ad_service=none).
    AnalyticsRecorder analyticsReports;
    RecordingProductAnalytics productReports(analyticsReports);
    RecordingEventAnalytics eventReports(analyticsReports);
    RecordingAppEvents appEventReports(analyticsReports);
    DesktopServicesOptions desktopOptions;
    desktopOptions.settingsFile = c.dataDir / "settings.sqlite";
    desktopOptions.lightSensor = false;
    desktopOptions.notifications = false;
    desktopOptions.ads = std::get<DesktopServicesOptions::Ads>(ads);
    desktopOptions.adCovered = [](bool covered) { MainScene::ApplicationPaused(covered); };
    desktopOptions.productMirror = &productReports;
    desktopOptions.eventMirror = &eventReports;
    desktopOptions.appEventsMirror = &appEventReports;
    // The driver's ads and reminders, delivered by its `ad` and `notification` commands; the
    // app facts are fixed, so that analytics reports read the same on every day.
    FakeAdService driverAds;
    FakeNotifications driverNotifications;
    FakeAppInfo appInfo;
    appInfo.version = SUDOKU_VERSION;
    // The local wall clock of a headless run is fixed, like its virtual clock: the daily
    // reminder is scheduled from 1 January 2026, 09:00.
    UtNotifications::localNow = [] { return LocalDateTime{2026, 1, 1, 9, 0, 0}; };
    if (desktopOptions.ads == DesktopServicesOptions::Ads::Own) services.ads = &driverAds;
    services.notifications = &driverNotifications;
    DesktopServices desktop(c.config, *store, &log, desktopOptions);
    desktop.Fill(services);
    LevelPackProvider::Install(c.resources, &log);

    Runtime rt(services);
    rt.scene().SetScreenSize(
        {static_cast<float>(o.width.value_or(750)), static_cast<float>(o.height.value_or(1334))});
    wiring::SetEnabled(true);  // a headless run is a check: an unwired field stops it
    MainScene::Build(rt, &appInfo);
    desktop.Start(rt);
    launch.AddReceiver(rt.scene(), SudokuManager::intance, nullptr);
    CallRegistry& registry = CallRegistry::Global();
    RegisterGameManagerCalls(registry);
    RegisterSceneCalls(registry);

    SdlOffscreen offscreen(c.resourcesDir.string(), &log);
    drawnToasts.measureLines = [&](const std::string& text, int px, int wrap) {
        return offscreen.Measure(text, px, false, wrap).lines;
    };
    DriverServices ds;
    ds.registry = &registry;
    ds.log = &log;
    ds.toasts = &toasts;
    ds.clipboard = &clipboard;
    ds.browser = &browser;
    ds.screenshot = [&](const std::string& path) { return offscreen.Screenshot(rt.scene(), path); };
    ds.measureText = [&](const std::string& text, int px, bool bold, int wrap) {
        const SceneRenderer::Layout m = offscreen.Measure(text, px, bold, wrap);
        return TextLayout{m.width,     m.height, m.lines, m.brokenWord, m.missingGlyph, m.boxWidth,
                          m.boxHeight, m.inkX,   m.inkY,  m.inkWidth,   m.inkHeight};
    };
    ds.screenSize = [&](Vec2 s) { MainScene::SetScreenSize(rt.scene(), s); };
    ds.ads = services.ads == &driverAds ? &driverAds : nullptr;
    ds.notifications = &driverNotifications;
    ds.light = &c.light;
    ds.appPaused = [](bool paused) { MainScene::ApplicationPaused(paused); };
    ds.appQuit = [] { MainScene::ApplicationQuit(); };
    HeadlessDriver driver(rt, ds, std::cout, std::cerr);
    // `events`: the analytics reports since the last `events`, one a line.
    driver.AddCommand(
        "events",
        [&](HeadlessDriver& d, const HeadlessDriver::Line& l) -> std::optional<std::string> {
            if (!l.args.empty()) return "events takes no arguments";
            for (const std::string& line : analyticsReports.TakeLines()) d.Print(line);
            return std::nullopt;
        });
    return o.script.empty() ? driver.Run(std::cin) : driver.Run(file);
}

int RunWindow(const AppOptions& o, Common& c) {
    // The diagnostics stay in the log file, off the terminal the window was started from.
    FileLog log(c.dataDir / "sudoku.log", FileLog::kDefaultLimit, /*echo=*/false);
    if (auto err = LoadConfig(c.config, c.resources, log, o.settings)) {
        std::cerr << "sudoku: " << *err << "\n";
        return kExitUsage;
    }
    // There is no ad network on the desktop: ad-free unless the test ads are asked for.
    const auto ads = AdChoice(c.config, DesktopServicesOptions::Ads::AdFree);
    if (auto* err = std::get_if<std::string>(&ads)) {
        std::cerr << "sudoku: " << *err << "\n";
        return kExitUsage;
    }
    DesktopLaunch launch(LaunchFlags(o), o.link, &log);
    if (launch.HandOff(c.dataDir, false)) return 0;  // the running game takes this launch
    if (launch.Unreachable()) return GameNotAnswering(c.dataDir);
    WindowOptions wo;
    if (o.width) wo.width = *o.width;
    if (o.height) wo.height = *o.height;
    wo.sizeGiven = o.width || o.height;
    wo.accelerated = o.accelerated;
    wo.iconFile = WindowIcon(c.resourcesDir).string();
    wo.placementFile = (c.dataDir / "window-placement").string();
    wo.desktopId = FreedesktopNotifier::kDesktopId;  // the launcher's StartupWMClass
    std::string error;
    auto window = SdlWindow::Open(wo, c.resourcesDir.string(), &log, &error);
    if (!window) {
        std::cerr << "sudoku: " << error << "\n";
        return 1;
    }
    double windowOpen = MsSinceMain();
    auto store = SqliteSettingsStore::Open(c.dataDir / "settings.sqlite", &log);
    if (o.lang)
        c.language = std::make_unique<FakeSystemLanguage>(*o.lang);
    else
        c.language = std::make_unique<SdlSystemLanguage>();
    SdlClipboard clipboard;
    SdlBrowser browser(&log);
    SceneToast toast;
    toast.measureLines = [&window](const std::string& text, int px, int wrap) {
        return window->Measure(text, px, false, wrap).lines;
    };
    Services services = MakeServices(c, &log, store.get());
    services.clipboard = &clipboard;
    services.toast = &toast;
    services.browser = &browser;
    services.launch = launch.extras();
    // Notifications, the light sensor (unless --lux gives a reading), the ads and analytics;
    // made before the runtime so that they outlive it.
    DesktopServicesOptions desktopOptions;
    desktopOptions.settingsFile = c.dataDir / "settings.sqlite";
    desktopOptions.lightSensor = !o.lux;
    desktopOptions.ads = std::get<DesktopServicesOptions::Ads>(ads);
    desktopOptions.adCovered = [](bool covered) { MainScene::ApplicationPaused(covered); };
    // A click on a reminder or a change of light arrives while the loop may sleep: a repaint
    // event gives it a frame.
    desktopOptions.wake = [] {
        SDL_Event wake{};
        wake.type = SDL_WINDOWEVENT;
        wake.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&wake);
    };
    // A click on one of the game's reminders asks for the game: its window comes forward.
    desktopOptions.foreground = [&window] { window->Raise(); };
    desktopOptions.notificationIcon = wo.iconFile;
    DesktopServices desktop(c.config, *store, &log, desktopOptions);
    desktop.Fill(services);
    LevelPackProvider::Install(c.resources, &log);
    DesktopAppInfo appInfo(SUDOKU_VERSION);

    Runtime rt(services);
    rt.scene().SetScreenSize(window->PixelSize());
    MainScene::Build(rt, &appInfo);
    desktop.Start(rt);
    // A later launch, with a link or without, is the player asking for the game: bring it up.
    // A click on a reminder that `sudoku --remind` showed arrives as such a launch too.
    launch.AddReceiver(rt.scene(), SudokuManager::intance, [&window, &desktop] {
        window->Raise();
        desktop.HearClicksKeptForTheGame();
    });
    // A later launch's link arrives while the loop may sleep in SDL_WaitEvent: a repaint event
    // (SDL_PushEvent is safe from any thread) gives it a frame, in which the link is taken.
    launch.WakeWith([] {
        SDL_Event wake{};
        wake.type = SDL_WINDOWEVENT;
        wake.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&wake);
    });
    RegisterGameManagerCalls(CallRegistry::Global());
    RegisterSceneCalls(CallRegistry::Global());
    // The window's focus is the game's foreground; SDL calls the watch on the main thread, in
    // the loop's event pumping.
    SDL_AddEventWatch(FocusWatch, nullptr);
    if (o.quitAfter) rt.scheduler().Start(&rt.scene().root(), QuitAfter(*o.quitAfter));
    double sceneBuilt = MsSinceMain();

    // The wall-clock time lets a script measure from before exec, library loading included.
    auto firstPresent = [&] {
        if (!o.reportStartup) return;
        double presented = MsSinceMain();
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        char line[200];
        std::snprintf(
            line, sizeof line,
            "startup: first frame presented at %lld.%06ld (epoch s), %.1f ms after main() "
            "(window %.1f, store and scene %.1f, first frame %.1f)",
            static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, presented, windowOpen,
            sceneBuilt - windowOpen, presented - sceneBuilt);
        log.Line(line);
    };
    window->Run(
        rt, [&](Vec2 s) { MainScene::SetScreenSize(rt.scene(), s); }, firstPresent);
    SDL_DelEventWatch(FocusWatch, nullptr);
    MainScene::ApplicationQuit();
    launch.StopWaking();  // before the window takes SDL down
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    ParsedOptions parsed = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "sudoku: " << *parsed.error << "\n" << AppUsage();
        return kExitUsage;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << AppUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "sudoku " << SUDOKU_VERSION << "\n";
        return 0;
    }
    Common common(ResourcesDir());
    common.dataDir = DataDir(o);
    if (common.dataDir.empty()) {
        std::cerr << "sudoku: no home folder to keep the game in; give one with --data-dir DIR\n";
        return kExitUsage;
    }
    std::error_code ec;
    fs::create_directories(common.dataDir, ec);  // a folder that cannot be made: the store says so
    common.light.lux = o.lux.value_or(ILightSensor::kNoReading);
    if (o.remind) {  // for a user timer: show a due reminder, without the game
        DesktopServices::Reminded reminded;
        {
            FileLog log(common.dataDir / "sudoku.log");
            reminded = DesktopServices::Remind(common.dataDir / "settings.sqlite", &log,
                                               kReminderAnswerWaitMs, "",
                                               WindowIcon(common.resourcesDir).string());
            if (reminded.clicked) log.Line("Reminder clicked: the game is asked for");
        }
        // Non-zero when a due reminder could not be shown (no notification service): the
        // timer's next run tries it again.
        if (reminded.failed) return 1;
        // The click is the player asking for the game: this process becomes it, or hands the
        // launch to the game already running on the folder, which comes forward.
        return reminded.clicked ? RunWindow(o, common) : 0;
    }
    return o.headless ? RunHeadless(o, common) : RunWindow(o, common);
}
