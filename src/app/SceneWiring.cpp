#include "app/SceneWiring.h"

#include <array>
#include <functional>

#include "analytics/Analiticks.h"
#include "app/scene/SceneLayout.h"
#include "board/Block.h"
#include "board/Explainer.h"
#include "board/HintComponent.h"
#include "board/KeyboardControls.h"
#include "board/NumberDragHandler.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "layout/RotateLoading.h"
#include "menus/ConfirmSheet.h"
#include "menus/LegalPage.h"
#include "menus/MainMenu.h"
#include "menus/RateDialogPanel.h"
#include "menus/StatisticsPage.h"
#include "menus/StepsController.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "prefs/GameManager.h"
#include "prefs/Statistics.h"
#include "session/NewFinishComponent.h"
#include "themes/ThemeManager.h"

namespace scene_wiring {
namespace {

template <class P>
bool Set(P* p) {
    return p != nullptr;
}
template <class P, size_t N>
bool Set(const std::array<P*, N>& list) {
    for (P* p : list)
        if (!p) return false;
    return true;
}
template <class P>
bool Set(const std::vector<P*>& list) {
    if (list.empty()) return false;
    for (P* p : list)
        if (!p) return false;
    return true;
}

struct Field {
    const char* name;
    bool (*wired)(const Component&);
};

struct ComponentFields {
    const char* name;
    bool (*is)(const Component&);
    std::vector<Field> fields;
};

template <class T>
ComponentFields Of(const char* name, std::vector<Field> fields) {
    return {name, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            std::move(fields)};
}

#define WIRE(T, f)                                                             \
    Field {                                                                    \
#f, [](const Component& c) { return Set(static_cast<const T&>(c).f); } \
    }

const std::vector<ComponentFields>& Table() {
    static const std::vector<ComponentFields> table = {
        Of<Analiticks>("Analiticks", {WIRE(Analiticks, tutorialPan), WIRE(Analiticks, appInfo)}),
        Of<SceneLayout>(
            "SceneLayout",
            {WIRE(SceneLayout, rotate), WIRE(SceneLayout, pad), WIRE(SceneLayout, padGrid),
             WIRE(SceneLayout, strip), WIRE(SceneLayout, boardFrame), WIRE(SceneLayout, boxLines),
             WIRE(SceneLayout, topBar), WIRE(SceneLayout, tutorialCard),
             WIRE(SceneLayout, tutorialControls), WIRE(SceneLayout, canvas),
             WIRE(SceneLayout, stage), WIRE(SceneLayout, pauseArea),
             WIRE(SceneLayout, controlsArea), WIRE(SceneLayout, boardArea),
             WIRE(SceneLayout, switches), WIRE(SceneLayout, swatches)}),
        Of<Block>("Block", {WIRE(Block, session), WIRE(Block, bg), WIRE(Block, upperBg),
                            WIRE(Block, lbl), WIRE(Block, hintParent), WIRE(Block, ring),
                            WIRE(Block, hintMark), WIRE(Block, hintLbl), WIRE(Block, btn),
                            WIRE(Block, boxList), WIRE(Block, rowList), WIRE(Block, colList)}),
        Of<HintComponent>("HintComponent", {WIRE(HintComponent, Recttransform)}),
        Of<KeyboardControls>("KeyboardControls", {WIRE(KeyboardControls, modals)}),
        Of<NumberDragHandler>("NumberDragHandler", {WIRE(NumberDragHandler, rt)}),
        Of<SudokuManager>(
            "SudokuManager",
            {WIRE(SudokuManager, cellTemplate),  WIRE(SudokuManager, boxPrents),
             WIRE(SudokuManager, blocks),        WIRE(SudokuManager, appodealConroll),
             WIRE(SudokuManager, analiticks),    WIRE(SudokuManager, facebookAnalytics),
             WIRE(SudokuManager, pencilImage),   WIRE(SudokuManager, hintCount),
             WIRE(SudokuManager, hintCountObj),  WIRE(SudokuManager, hintAdIconObj),
             WIRE(SudokuManager, hintlabel),     WIRE(SudokuManager, HintTransform),
             WIRE(SudokuManager, textnum1),      WIRE(SudokuManager, textnum2),
             WIRE(SudokuManager, textnum3),      WIRE(SudokuManager, textnum4),
             WIRE(SudokuManager, textnum5),      WIRE(SudokuManager, textnum6),
             WIRE(SudokuManager, textnum7),      WIRE(SudokuManager, textnum8),
             WIRE(SudokuManager, textnum9),      WIRE(SudokuManager, lowbtn1),
             WIRE(SudokuManager, lowbtn2),       WIRE(SudokuManager, lowbtn3),
             WIRE(SudokuManager, lowbtn4),       WIRE(SudokuManager, lowbtn5),
             WIRE(SudokuManager, lowbtn6),       WIRE(SudokuManager, lowbtn7),
             WIRE(SudokuManager, lowbtn8),       WIRE(SudokuManager, lowbtn9),
             WIRE(SudokuManager, lovbtntxt1),    WIRE(SudokuManager, lovbtntxt2),
             WIRE(SudokuManager, lovbtntxt3),    WIRE(SudokuManager, lovbtntxt4),
             WIRE(SudokuManager, lovbtntxt5),    WIRE(SudokuManager, lovbtntxt6),
             WIRE(SudokuManager, lovbtntxt7),    WIRE(SudokuManager, lovbtntxt8),
             WIRE(SudokuManager, lovbtntxt9),    WIRE(SudokuManager, mainmenu),
             WIRE(SudokuManager, NewFinal),      WIRE(SudokuManager, LoadedAds),
             WIRE(SudokuManager, appodealPanel), WIRE(SudokuManager, timeLbl),
             WIRE(SudokuManager, timeLb2),       WIRE(SudokuManager, ScoreFinal),
             WIRE(SudokuManager, bestTimeLbl),   WIRE(SudokuManager, modeLbl),
             WIRE(SudokuManager, PreviousScore), WIRE(SudokuManager, DeltaFinal),
             WIRE(SudokuManager, DeltaImage),    WIRE(SudokuManager, BestTime),
             WIRE(SudokuManager, WellDone),      WIRE(SudokuManager, newrecord),
             WIRE(SudokuManager, FinishPanel),   WIRE(SudokuManager, inputField)}),
        Of<Rotate>("Rotate", {WIRE(Rotate, pausepanel),
                              WIRE(Rotate, canvas),
                              WIRE(Rotate, text),
                              WIRE(Rotate, blocks),
                              WIRE(Rotate, landscapeCanvas),
                              WIRE(Rotate, sudokyManager),
                              WIRE(Rotate, sudoky),
                              WIRE(Rotate, lowBtns),
                              WIRE(Rotate, nbrLowBtns),
                              WIRE(Rotate, pencilrect),
                              WIRE(Rotate, eriserRect),
                              WIRE(Rotate, themeRect),
                              WIRE(Rotate, backRect),
                              WIRE(Rotate, image1),
                              WIRE(Rotate, image2),
                              WIRE(Rotate, image3),
                              WIRE(Rotate, image4),
                              WIRE(Rotate, textpencil),
                              WIRE(Rotate, Texthelp),
                              WIRE(Rotate, Texthelpsize),
                              WIRE(Rotate, scroll),
                              WIRE(Rotate, settings),
                              WIRE(Rotate, finishnewgame),
                              WIRE(Rotate, finishtext),
                              WIRE(Rotate, finishinputfield),
                              WIRE(Rotate, finishdone),
                              WIRE(Rotate, text1),
                              WIRE(Rotate, text2),
                              WIRE(Rotate, text3),
                              WIRE(Rotate, text4),
                              WIRE(Rotate, tutorialtxt1),
                              WIRE(Rotate, tutorialtxt2),
                              WIRE(Rotate, tutorialimg),
                              WIRE(Rotate, tutorialbtn)}),
        Of<RotateLoading>("RotateLoading", {WIRE(RotateLoading, rt)}),
        Of<MainMenu>(
            "MainMenu",
            {WIRE(MainMenu, numhelptxt), WIRE(MainMenu, pauseDialoag), WIRE(MainMenu, timeLable),
             WIRE(MainMenu, modeLable), WIRE(MainMenu, newGameBG), WIRE(MainMenu, newGameMenu),
             WIRE(MainMenu, mainmenubtn), WIRE(MainMenu, duplicateToggle),
             WIRE(MainMenu, identicalNumToggle), WIRE(MainMenu, dayOrNightToggle),
             WIRE(MainMenu, ShowRestOfNumTogle), WIRE(MainMenu, CanvasScaler),
             WIRE(MainMenu, autoToggle), WIRE(MainMenu, analyticsToggle),
             WIRE(MainMenu, compactToggle)}),
        Of<RateDialogPanel>(
            "RateDialogPanel",
            {WIRE(RateDialogPanel, panel), WIRE(RateDialogPanel, titleLabel),
             WIRE(RateDialogPanel, messageLabel), WIRE(RateDialogPanel, rateButton),
             WIRE(RateDialogPanel, rateLabel), WIRE(RateDialogPanel, declineButton),
             WIRE(RateDialogPanel, declineLabel), WIRE(RateDialogPanel, laterButton),
             WIRE(RateDialogPanel, laterLabel), WIRE(RateDialogPanel, closeButton)}),
        Of<Explainer>("Explainer", {WIRE(Explainer, card), WIRE(Explainer, titleLabel),
                                    WIRE(Explainer, textLabel), WIRE(Explainer, actionButton),
                                    WIRE(Explainer, actionLabel), WIRE(Explainer, linkLayer)}),
        Of<StatisticsPage>("StatisticsPage",
                           {WIRE(StatisticsPage, values), WIRE(StatisticsPage, modeButtons),
                            WIRE(StatisticsPage, confirm)}),
        Of<LegalPage>("LegalPage",
                      {WIRE(LegalPage, title), WIRE(LegalPage, heading), WIRE(LegalPage, body),
                       WIRE(LegalPage, counter), WIRE(LegalPage, previous), WIRE(LegalPage, next)}),
        Of<ConfirmSheet>("ConfirmSheet",
                         {WIRE(ConfirmSheet, confirmPanel), WIRE(ConfirmSheet, question),
                          WIRE(ConfirmSheet, confirmYes), WIRE(ConfirmSheet, yesLabel),
                          WIRE(ConfirmSheet, confirmNo)}),
        Of<StepsController>("StepsController",
                            {WIRE(StepsController, stepsObjects), WIRE(StepsController, rootPage),
                             WIRE(StepsController, hintItems), WIRE(StepsController, skipButton),
                             WIRE(StepsController, pauseButton), WIRE(StepsController, menuButton),
                             WIRE(StepsController, currentStep)}),
        Of<GameManager>("GameManager",
                        {WIRE(GameManager, scoretexteasy), WIRE(GameManager, scoretextmedium),
                         WIRE(GameManager, scoretexthard), WIRE(GameManager, scoretextexpert),
                         WIRE(GameManager, scoretexttutorial)}),
        Of<Statistics>("Statistics", {WIRE(Statistics, appInfo)}),
        Of<NewFinishComponent>("NewFinishComponent", {WIRE(NewFinishComponent, CompletedText)}),
        Of<ThemeManager>("ThemeManager", {WIRE(ThemeManager, Icons1),
                                          WIRE(ThemeManager, pencilactive),
                                          WIRE(ThemeManager, pencilactiveimage),
                                          WIRE(ThemeManager, themeToggles),
                                          WIRE(ThemeManager, outlinesudoku),
                                          WIRE(ThemeManager, lightColorElements),
                                          WIRE(ThemeManager, DarkColorElements),
                                          WIRE(ThemeManager, BackgroundElements),
                                          WIRE(ThemeManager, Text),
                                          WIRE(ThemeManager, AdvencadText),
                                          WIRE(ThemeManager, ThemName),
                                          WIRE(ThemeManager, Icons2),
                                          WIRE(ThemeManager, Icons3),
                                          WIRE(ThemeManager, Icons4),
                                          WIRE(ThemeManager, inputField),
                                          WIRE(ThemeManager, menuicon1),
                                          WIRE(ThemeManager, menuicon2),
                                          WIRE(ThemeManager, menuicon3),
                                          WIRE(ThemeManager, menuicon4),
                                          WIRE(ThemeManager, menuicon5),
                                          WIRE(ThemeManager, menuicon6),
                                          WIRE(ThemeManager, menuicon7),
                                          WIRE(ThemeManager, menuicon8),
                                          WIRE(ThemeManager, menuicon9),
                                          WIRE(ThemeManager, finishicon),
                                          WIRE(ThemeManager, done1),
                                          WIRE(ThemeManager, done2),
                                          WIRE(ThemeManager, done4),
                                          WIRE(ThemeManager, done5),
                                          WIRE(ThemeManager, Pause),
                                          WIRE(ThemeManager, iconx),
                                          WIRE(ThemeManager, iconrovno),
                                          WIRE(ThemeManager, btnmenus),
                                          WIRE(ThemeManager, lowoutline),
                                          WIRE(ThemeManager, copy),
                                          WIRE(ThemeManager, donetxt),
                                          WIRE(ThemeManager, donetxt2),
                                          WIRE(ThemeManager, txtadd)}),
    };
    return table;
}

#undef WIRE

// Fields the scene does not wire, and why.
struct LeftOutField {
    const char* field;  // "Component.field"
    const char* why;
};
const LeftOutField kLeftOut[] = {
    {"Analiticks.appInfo",
     "the platform's version and date, given to Build; null sends no cohort reports"},
    {"Statistics.appInfo", "the platform's version and date, given to Build; null dates nothing"},
    {"SudokuManager.blocks", "the 81 cells, made by the board controller when it builds the board"},
    {"RotateLoading.rt", "the element to spin; null spins the component's own element"},
    {"Rotate.text", "labels the rotation does not arrange"},
    {"Rotate.tutorialimg", "an element the rotation does not arrange"},
    {"ThemeManager.menuicon9", "this scene's menu has eight icons"},
    {"ThemeManager.iconrovno", "this scene has no element that shows the equal-time sprite"},
};

bool IsLeftOut(const std::string& name) {
    for (const LeftOutField& f : kLeftOut)
        if (name == f.field) return true;
    return false;
}

void Walk(const Element& e, std::vector<std::string>& out) {
    for (const auto& c : e.components())
        for (const ComponentFields& type : Table())
            if (type.is(*c))
                for (const Field& f : type.fields) {
                    const std::string name = std::string(type.name) + "." + f.name;
                    if (!IsLeftOut(name) && !f.wired(*c)) out.push_back(name);
                }
    for (const auto& child : e.children()) Walk(*child, out);
}

}  // namespace

std::vector<std::string> Unwired(Scene& scene) {
    std::vector<std::string> out;
    Walk(scene.root(), out);
    return out;
}

void Check(Scene& scene) {
    if (!wiring::Enabled()) return;
    for (const std::string& field : Unwired(scene)) wiring::Fault(field + " is not wired");
}

std::vector<std::string> Checked() {
    std::vector<std::string> out;
    for (const ComponentFields& type : Table())
        for (const Field& f : type.fields) {
            const std::string name = std::string(type.name) + "." + f.name;
            if (!IsLeftOut(name)) out.push_back(name);
        }
    return out;
}

std::vector<std::string> LeftOut() {
    std::vector<std::string> out;
    for (const LeftOutField& f : kLeftOut) out.push_back(f.field);
    return out;
}

}  // namespace scene_wiring
