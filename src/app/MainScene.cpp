#include "app/MainScene.h"

#include <array>
#include <string>

#include "ads/AppodealConroll.h"
#include "analytics/Analiticks.h"
#include "analytics/FacebookAnalytics.h"
#include "app/ColourSchemes.h"
#include "app/SceneWiring.h"
#include "app/scene/BoardScene.h"
#include "app/scene/ExplainScene.h"
#include "app/scene/MenuScene.h"
#include "app/scene/RateScene.h"
#include "app/scene/ResultScene.h"
#include "app/scene/SceneLayout.h"
#include "app/scene/SceneRefs.h"
#include "app/scene/TutorialScene.h"
#include "app/scene/UiKit.h"
#include "board/Explainer.h"
#include "board/KeyboardControls.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "menus/LocalizationManager.h"
#include "menus/MainMenu.h"
#include "menus/RateApp.h"
#include "menus/RateDialogPanel.h"
#include "menus/StepsController.h"
#include "platform/Config.h"
#include "platform/IResources.h"
#include "platform/ISettingsStore.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "prefs/GameManager.h"
#include "prefs/Statistics.h"
#include "reminders/UtNotifications.h"
#include "session/LevelPack.h"
#include "session/Open.h"
#include "themes/ThemeManager.h"

namespace {
const Color kBackground = Color::Rgba8(0xee, 0xf1, 0xf6);

template <class T>
T* AddComponent(Element* holder, const char* name) {
    return holder->AddChild(name)->Add<T>();
}

// The number of shipped levels of a mode's folder, from its pack; 0 when the pack is missing.
int LevelCount(Runtime& rt, const char* folder) {
    IResources* resources = rt.services.resources;
    auto text = resources ? resources->LoadText(LevelPack::PackResourceName(folder)) : std::nullopt;
    if (!text) {
        rt.Log(std::string("Level pack missing: ") + folder);
        return 0;
    }
    // Bad lines count, so that every level keeps its number; the provider logs them.
    return LevelPack::ParseKeepingGoodLevels(*text, nullptr).Count();
}

// Every component, in the order the game starts them: the localisation table first (labels
// read it on their first frame), the launch-link reader after the board controller.
void CreateComponents(Runtime& rt, SceneRefs& refs) {
    Element* game = refs.canvas->AddChild("game");
    refs.localization = AddComponent<LocalizationManager>(game, "LocalizationManager");
    // Before GameManager: an Escape that the keys pass on as the back key reaches it in the
    // same frame.
    refs.keyboard = AddComponent<KeyboardControls>(game, "KeyboardControls");
    refs.gameManager = AddComponent<GameManager>(game, "GameManager");
    refs.statistics = AddComponent<Statistics>(game, "Statistics");
    refs.analiticks = AddComponent<Analiticks>(game, "Analiticks");
    refs.facebook = AddComponent<FacebookAnalytics>(game, "FacebookAnalytics");
    refs.ads = AddComponent<AppodealConroll>(game, "AppodealConroll");
    refs.themes = AddComponent<ThemeManager>(game, "ThemeManager");
    refs.menu = AddComponent<MainMenu>(game, "MainMenu");
    refs.board = AddComponent<SudokuManager>(game, "SudokuManager");
    // The level totals before the launch-link reader: it reads the link as it is added, and a
    // link past its mode's last level must be refused then, before it changes anything.
    SudokuManager* board = refs.board;
    board->totalTutorialLevel = LevelCount(rt, "Tutorial");
    board->totalEasyLevel = LevelCount(rt, "Easy");
    board->totalMediumLevel = LevelCount(rt, "Medium");
    board->totalHardLevel = LevelCount(rt, "Hard");
    board->totalExpertLevel = LevelCount(rt, "Expert");
    refs.explainer = AddComponent<Explainer>(game, "Explainer");
    AddComponent<Open>(game, "Open");
    refs.steps = AddComponent<StepsController>(game, "StepsController");
    refs.rateApp = AddComponent<RateApp>(game, "RateApp");
    AddComponent<UtNotifications>(game, "UtNotifications");
    refs.rotate = AddComponent<Rotate>(game, "Rotate");

    board->ListenTo(*refs.ads);
    board->ListenTo(*refs.themes);
    board->analiticks = refs.analiticks;
    board->facebookAnalytics = refs.facebook;
    // Mistakes are reported as the game makes them, once per wrong entry.
    board->wrongEntry.AddListener([a = refs.analiticks] { a->UserMistake(); });
    refs.themes->themes = ColourSchemes();
    refs.menu->CanvasScaler = refs.canvas->Get<CanvasScaler>();
    refs.rotate->canvas = refs.canvas;
    refs.rotate->landscapeCanvas = refs.canvas->Get<CanvasScaler>();
    if (const Config* config = rt.services.config) refs.rateApp->appleId = config->Get("apple_id");
}
}  // namespace

void MainScene::Build(Runtime& rt, IAppInfo* appInfo) {
    Scene& scene = rt.scene();
    SceneRefs refs;
    refs.canvas = scene.root().AddChild("canvas");
    auto* scaler = refs.canvas->Add<CanvasScaler>();
    scaler->referenceResolution = kPortraitReference;
    // Halfway between matching width and height keeps phones and tablets, tall and wide
    // windows alike, close to the reference layout.
    scaler->matchWidthOrHeight = 0.5f;
    Element* bg = UiKit::Layer(refs.canvas, "background");
    Image* bgImage = bg->Add<Image>();
    bgImage->color = kBackground;

    CreateComponents(rt, refs);
    refs.analiticks->appInfo = appInfo;
    refs.statistics->appInfo = appInfo;
    refs.themes->BackgroundElements.push_back(bgImage);
    // The screens are built on a stage that the scene's layout fits into the window; the
    // background and the rate dialog's veil stay on the canvas, so they fill the whole window.
    Element* canvas = refs.canvas;
    refs.canvas = canvas->AddChild("stage");
    refs.canvas->sizeDelta = kPortraitReference;

    // Screens in drawing order: the game, the layers over it, the results, the tutorial and
    // the rate dialog on top.
    BoardScene::Build(refs);
    ExplainScene::Build(refs);
    MenuScene::Build(refs);
    ResultScene::Build(refs);
    TutorialScene::Build(refs);
    refs.canvas = canvas;
    RateScene::Build(refs);
    // Captions and leading icons of the accent buttons take the background colour, which the
    // schemes keep readable on the accent.
    for (Button* b : refs.themes->btnmenus)
        for (const char* part : {"Text", "Picture"})
            if (Element* e = b->element()->Find(b->element()->name + part))
                if (auto* g = e->Get<Graphic>()) refs.themes->BackgroundElements.push_back(g);
    rt.services.rateDialog = refs.rateDialog;
    refs.keyboard->modals.push_back(refs.rateDialog->panel);
    refs.gameManager->closeTopPanel = [rate = refs.rateDialog] {
        return MenuScene::CloseTopPanel(rate);
    };

    auto* layout = refs.canvas->Find("game")->AddChild("SceneLayout")->Add<SceneLayout>();
    layout->rotate = refs.rotate;
    layout->pad = refs.rotate->lowBtns;
    layout->padGrid = refs.rotate->nbrLowBtns;
    layout->strip = scene.Find("numberDrag");
    layout->boardFrame = scene.Find("boardFrame");
    layout->boxLines = scene.Find("boxLines");
    layout->topBar = scene.Find("topBar");
    layout->tutorialCard = scene.Find("tutorialCard");
    layout->tutorialControls = scene.Find("tutorialControls");
    layout->canvas = canvas;
    layout->stage = scene.Find("stage");
    layout->pauseArea = scene.Find("pauseArea");
    layout->controlsArea = scene.Find("controlsArea");
    layout->boardArea = scene.Find("boardArea");
    MainMenu* menu = refs.menu;
    layout->switches = {menu->duplicateToggle,    menu->identicalNumToggle, menu->autoToggle,
                        menu->ShowRestOfNumTogle, menu->dayOrNightToggle,   menu->compactToggle,
                        menu->analyticsToggle};
    layout->swatches = refs.themes->themeToggles;
    SetScreenSize(scene, scene.screenSize());
    scene_wiring::Check(scene);
}

void MainScene::SetScreenSize(Scene& scene, Vec2 pixels) {
    scene.SetScreenSize(pixels);
    const bool landscape = pixels.x >= pixels.y;
    if (Element* canvas = scene.Find("canvas"))
        if (auto* scaler = canvas->Get<CanvasScaler>())
            scaler->referenceResolution = landscape ? kLandscapeReference : kPortraitReference;
    // Arranged at once, so that a screenshot or a tap before the next frame sees the new layout.
    if (Element* e = scene.Find("Rotate"))
        if (auto* rotate = e->Get<Rotate>()) {
            if (landscape)
                rotate->ApplyLandscape();
            else
                rotate->ApplyPortrait();
        }
    if (Element* e = scene.Find("SceneLayout"))
        if (auto* layout = e->Get<SceneLayout>()) layout->Arrange(landscape);
}

void MainScene::ApplicationPaused(bool paused) {
    // A game in the background may be killed without a word: what the clock held back goes
    // to the disk now.
    if (paused)
        if (ISettingsStore* store = Runtime::Get().services.store) store->Keep();
    if (FacebookAnalytics* f = FacebookAnalytics::intance) f->OnApplicationPause(paused);
    if (AppodealConroll* a = AppodealConroll::intance) a->OnApplicationFocus(!paused);
}

void MainScene::ApplicationQuit() {
    if (SudokuManager* board = SudokuManager::intance) board->OnApplicationQuit(true);
    if (ISettingsStore* store = Runtime::Get().services.store) store->Keep();
}
