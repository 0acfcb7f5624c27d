#include "app/scene/BoardScene.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/scene/ExplainScene.h"
#include "app/scene/SceneRefs.h"
#include "app/scene/UiKit.h"
#include "board/Block.h"
#include "board/HintComponent.h"
#include "board/NumberBtn.h"
#include "board/NumberDragHandler.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "menus/MainMenu.h"
#include "menus/StepsController.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

namespace {

void Ink(ThemeManager* t, Graphic* g) {
    t->Text.push_back(g);
}
void Accent(ThemeManager* t, Graphic* g) {
    t->AdvencadText.push_back(g);
}

// A control that makes a move acts only during play: while the game is paused its board lies
// hidden under the cover and the clock stands still (the pad and its drag strip rest too).
void OnMove(Button* control, std::function<void()> move) {
    control->onClick.AddListener([move = std::move(move)] {
        if (!GameManager::IsGamePause()) move();
    });
}

// Label fields of the board controller by digit, for filling them in a loop.
std::array<Label * SudokuManager::*, 9> kCounts{
    &SudokuManager::textnum1, &SudokuManager::textnum2, &SudokuManager::textnum3,
    &SudokuManager::textnum4, &SudokuManager::textnum5, &SudokuManager::textnum6,
    &SudokuManager::textnum7, &SudokuManager::textnum8, &SudokuManager::textnum9};
std::array<Label * SudokuManager::*, 9> kCaptions{
    &SudokuManager::lovbtntxt1, &SudokuManager::lovbtntxt2, &SudokuManager::lovbtntxt3,
    &SudokuManager::lovbtntxt4, &SudokuManager::lovbtntxt5, &SudokuManager::lovbtntxt6,
    &SudokuManager::lovbtntxt7, &SudokuManager::lovbtntxt8, &SudokuManager::lovbtntxt9};
std::array<Button * SudokuManager::*, 9> kButtons{
    &SudokuManager::lowbtn1, &SudokuManager::lowbtn2, &SudokuManager::lowbtn3,
    &SudokuManager::lowbtn4, &SudokuManager::lowbtn5, &SudokuManager::lowbtn6,
    &SudokuManager::lowbtn7, &SudokuManager::lowbtn8, &SudokuManager::lowbtn9};
std::array<void (NumberBtn::*)(), 9> kDigitOps{
    &NumberBtn::numchek1, &NumberBtn::numchek2, &NumberBtn::numche3,
    &NumberBtn::numchek4, &NumberBtn::numchek5, &NumberBtn::numchek6,
    &NumberBtn::numchek7, &NumberBtn::numchek8, &NumberBtn::numchek9};

}  // namespace

void BoardScene::Build(SceneRefs& refs) {
    BuildTopBar(refs);
    BuildBoard(refs);
    BuildCellTemplate(refs);
    BuildControls(refs);
    BuildPad(refs);
}

// Menu button, mode and time, pause button and the hint control, along the top edge in both
// orientations (the board starts below it in either).
void BoardScene::BuildTopBar(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    MainMenu* menu = refs.menu;
    SudokuManager* board = refs.board;
    Element* bar = UiKit::Span(refs.canvas, "topBar", {0, 1}, {1, 1}, {0, -62}, {0, 124});

    Button* menuBtn = UiKit::IconButton(bar, "mainmenubtn", "", {0, 0.5f}, {62, 0}, 84);
    menu->mainmenubtn = menuBtn->element();
    themes->lightColorElements.push_back(menuBtn->element()->Get<Image>());
    Accent(themes, menuBtn->element()->Find("mainmenubtnGlyph")->Get<Label>());
    // The three-line menu picture; every scheme tints the same drawing.
    Image* menuIcon = UiKit::Icon(menuBtn->element(), "mainmenubtnIcon", UiKit::kAccent, 22);
    menuIcon->sprite = "sprites/menu";
    Accent(themes, menuIcon);
    menuBtn->onClick.AddListener([] {
        // The menu covers the board: the game pauses behind it.
        if (MainMenu* m = MainMenu::intance) m->PauseGame();
        if (SudokuManager* b = SudokuManager::intance)
            if (b->mainmenu) b->mainmenu->SetActive(true);
    });

    Element* mode =
        UiKit::Place(bar, "modeLable", {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 18}, {260, 48});
    menu->modeLable = UiKit::Text(mode, "", 30, UiKit::kMuted, TextAlign::Center, true);
    Ink(themes, menu->modeLable);
    Element* time =
        UiKit::Place(bar, "timeLable", {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, -24}, {260, 44});
    menu->timeLable = UiKit::Text(time, "00 : 00", 32, UiKit::kInk, TextAlign::Center);
    Ink(themes, menu->timeLable);

    Button* pause = UiKit::IconButton(bar, "pauseButton", "", {1, 0.5f}, {-214, 0}, 84);
    themes->lightColorElements.push_back(pause->element()->Get<Image>());
    themes->Pause = UiKit::Icon(pause->element(), "pauseButtonIcon", UiKit::kAccent, 20);
    Accent(themes, themes->Pause);
    pause->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->PauseClick();
    });
    refs.steps->pauseButton = pause->element();
    refs.steps->menuButton = menuBtn->element();

    // The hint control: a caption, and a badge with the hints left or the video mark at 0.
    Element* hint = UiKit::Place(bar, "hintButton", {1, 0.5f}, {0.5f, 0.5f}, {-86, 0}, {140, 84});
    themes->lightColorElements.push_back(UiKit::Panel(hint, UiKit::kPaper, 20, true));
    themes->lowoutline.push_back(hint->Get<Outline>());
    OnMove(hint->Add<Button>(), [] {
        if (SudokuManager* b = SudokuManager::intance) b->GetHint();
    });
    // The bulb picture on the left, the caption beside it.
    Element* bulb = UiKit::Place(hint, "hintIcon", {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {38, 38});
    Image* bulbImage = UiKit::Icon(bulb, "hintIconPicture", UiKit::kAccent, 0);
    bulbImage->sprite = "sprites/hint";
    Accent(themes, bulbImage);
    Element* caption =
        UiKit::Place(hint, "hintlabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {84, 40});
    board->hintlabel = UiKit::Localized(caption, "hint", 28, UiKit::kInk, TextAlign::Center, true);
    Ink(themes, board->hintlabel);
    // Anchored a little under the button's top edge, so that the whole badge stays on the
    // screen over the top bar's 20-unit margin (the board keeps its position's offsets).
    Element* badge =
        UiKit::Place(hint, "HintTransform", {1, 0.86f}, {0.5f, 0.5f}, {-24, 4.3f}, {44, 44});
    board->HintTransform = badge;
    hint->Add<HintComponent>()->Recttransform = badge;
    Element* countObj = UiKit::Layer(badge, "hintCountObj");
    Accent(themes, UiKit::Panel(countObj, UiKit::kAccent, 22));
    board->hintCountObj = countObj;
    Element* count = UiKit::Layer(countObj, "hintCount");
    board->hintCount = UiKit::Text(count, "1", 26, UiKit::kPaper, TextAlign::Center, true);
    // In the background colour, which every scheme keeps readable on its accent.
    themes->BackgroundElements.push_back(board->hintCount);
    // With no hints left the badge shows the video picture instead: a video earns the next.
    Element* adIcon = UiKit::Layer(badge, "hintAdIconObj");
    Accent(themes, UiKit::Panel(adIcon, UiKit::kAccent, 22));
    Image* video = UiKit::Icon(adIcon, "hintAdIconPicture", UiKit::kPaper, 9);
    video->sprite = "sprites/video";
    themes->BackgroundElements.push_back(video);
    adIcon->SetActive(false);
    board->hintAdIconObj = adIcon;
}

// The board: a frame behind nine boxes (the box and cell gaps show it as the grid lines), the
// boxes laid out by the grid of `sudokyManager`, the cells by each box's own grid.
//
// The three share a full-size parent, "boardArea", that the scene's layout scales a little about
// the board's centre in portrait, so that the board keeps a margin from the window's edges.
void BoardScene::BuildBoard(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    Rotate* rotate = refs.rotate;
    Element* area = UiKit::Layer(refs.canvas, "boardArea");
    Element* frame = UiKit::Place(area, "boardFrame", {0.5f, 1}, {0, 1}, {-375, -181}, {749, 749});
    themes->DarkColorElements.push_back(UiKit::Panel(frame, UiKit::kInk, 6));
    themes->outlinesudoku.push_back(frame->Add<Outline>());

    Element* container =
        UiKit::Place(area, "sudokyManager", {0.5f, 1}, {0.5f, 0.5f}, {-371, -559.67f}, {0, 749});
    auto* grid = container->Add<GridLayout>();
    grid->columns = 3;
    grid->cellSize = {245, 245};
    grid->spacing = {3, 3};
    rotate->sudokyManager = container;
    rotate->sudoky = grid;
    // The box lines drawn over the cells on the frame's rectangle (the scene's layout keeps it
    // there), so the 3x3 boxes stand out from the thin cell lines; they let taps through. The
    // box borders lie at the same fractions of the frame in both orientations.
    Element* lines = UiKit::Place(area, "boxLines", {0.5f, 1}, {0, 1}, {-375, -181}, {749, 749});
    for (int k = 0; k < 2; ++k) {
        const float at = k == 0 ? 0.3346f : 0.6654f;
        for (bool vertical : {true, false}) {
            Element* line = UiKit::Span(
                lines, std::string(vertical ? "boxLineV" : "boxLineH") + std::to_string(k),
                vertical ? Vec2{at, 0} : Vec2{0, at}, vertical ? Vec2{at, 1} : Vec2{1, at}, {0, 0},
                vertical ? Vec2{4, 0} : Vec2{0, 4});
            Image* ink = line->Add<Image>();
            ink->color = UiKit::kInk;
            ink->raycastTarget = false;
            themes->DarkColorElements.push_back(ink);
        }
    }
    for (int i = 0; i < 9; ++i) {
        Element* box = container->AddChild("box" + std::to_string(i));
        auto* cells = box->Add<GridLayout>();
        cells->columns = 3;
        cells->cellSize = {80, 80};
        cells->spacing = {2, 2};
        refs.board->boxPrents[i] = box;
        rotate->blocks.push_back(cells);
    }
}

// The cell every one of the 81 is cloned from, kept under an inactive holder so that it is
// never drawn or hit itself.
void BoardScene::BuildCellTemplate(SceneRefs& refs) {
    Element* holder = refs.canvas->AddChild("templates");
    holder->SetActive(false);
    Element* cell = holder->AddChild("cellTemplate");
    cell->sizeDelta = {80, 80};
    cell->Add<Button>();
    Element* bg = UiKit::Layer(cell, Block::kBgName);
    bg->Add<Image>()->color = UiKit::kPaper;
    // The selection's ring: four edges inside the cell, in the accent (the cell colours them).
    Element* ring = UiKit::Layer(cell, Block::kRingName);
    const float edge = 5;
    const struct {
        const char* name;
        Vec2 anchorMin, anchorMax, size;
    } edges[] = {{"ringTop", {0, 1}, {1, 1}, {0, edge}},
                 {"ringBottom", {0, 0}, {1, 0}, {0, edge}},
                 {"ringLeft", {0, 0}, {0, 1}, {edge, 0}},
                 {"ringRight", {1, 0}, {1, 1}, {edge, 0}}};
    for (const auto& e : edges) {
        Element* bar = ring->AddChild(e.name);
        bar->anchorMin = e.anchorMin;
        bar->anchorMax = e.anchorMax;
        bar->pivot = e.anchorMin;  // on the edge it runs along, reaching inwards
        bar->sizeDelta = e.size;
        bar->Add<Image>()->color = UiKit::kAccent;
    }
    ring->SetActive(false);
    ExplainScene::AddCellMark(cell);
    Element* lbl = UiKit::Layer(cell, Block::kLabelName);
    UiKit::Text(lbl, "", 50, UiKit::kInk, TextAlign::Center);
    Element* mark = UiKit::Place(cell, Block::kHintMarkName, {0.5f, 0}, {0.5f, 0}, {0, 9}, {26, 5});
    mark->Add<Image>()->color = UiKit::kAccent;
    mark->SetActive(false);
    Element* notes = UiKit::Layer(cell, Block::kHintParentName);
    for (int d = 1; d <= 9; ++d) {
        Element* n =
            UiKit::Place(notes, Block::kHintLabelPrefix + std::to_string(d), {0, 1}, {0.5f, 0.5f},
                         {10.0f + 30 * ((d - 1) % 3), -12.0f - 29 * ((d - 1) / 3)}, {30, 30});
        n->tags.push_back("HintSize" + std::to_string(d));
        UiKit::Text(n, std::to_string(d), 22, UiKit::kMuted, TextAlign::Center);
    }
    ExplainScene::AddCellNotes(cell);
    Element* cover = UiKit::Layer(cell, Block::kUpperBgName);
    cover->Add<Image>()->color = UiKit::kPaper;
    cover->SetActive(false);
    refs.board->cellTemplate = cell;
}

// Notes, eraser, theme and undo: an icon left of the centre and a caption right of it; the
// orientation tables place them and their parts.
void BoardScene::BuildControls(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    Rotate* rotate = refs.rotate;
    SudokuManager* board = refs.board;
    struct Control {
        const char* name;
        const char* key;  // "" for the theme button, whose caption is the scheme's name
        Element* Rotate::*rect;
        Element* Rotate::*image;
        Element* Rotate::*text;
    };
    const std::array<Control, 4> controls{{
        {"pencilrect", "notes", &Rotate::pencilrect, &Rotate::image1, &Rotate::text1},
        {"eriserRect", "eraser", &Rotate::eriserRect, &Rotate::image2, &Rotate::text2},
        {"themeRect", "", &Rotate::themeRect, &Rotate::image3, &Rotate::text3},
        {"backRect", "undo", &Rotate::backRect, &Rotate::image4, &Rotate::text4},
    }};
    std::array<Image*, 4> icons{};
    std::array<Label*, 4> captions{};
    // The four buttons share a parent that the scene's layout moves as one group: the whole
    // screen in portrait, shifted down beside the pad in landscape. Each stands in a full-size
    // slot of its own ("<name>Slot"), which the layout shifts so that the row is evenly spaced.
    Element* area = UiKit::Layer(refs.canvas, "controlsArea");
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        Element* slot = UiKit::Layer(area, std::string(c.name) + "Slot");
        Element* rect = UiKit::Place(slot, c.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {135, 110});
        Image* plate = UiKit::Panel(rect, UiKit::kPaper, 20);
        if (i != 0) themes->lightColorElements.push_back(plate);  // notes: by the scene's layout
        auto* btn = rect->Add<Button>();
        Element* image = UiKit::Place(rect, std::string(c.name) + "Icon", {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {-36, 0}, {46, 46});
        icons[i] = UiKit::Panel(image, UiKit::kAccent, 12);
        Accent(themes, icons[i]);
        Element* text = UiKit::Place(rect, std::string(c.name) + "Text", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {36, -18}, {84, 36});
        text->sizeDelta = {130, 36};
        captions[i] = *c.key ? UiKit::Localized(text, c.key, 23, UiKit::kInk)
                             : UiKit::Text(text, "", 23, UiKit::kInk);
        rotate->*c.rect = rect;
        rotate->*c.image = image;
        rotate->*c.text = text;
        if (i == 0) {
            OnMove(btn, [] {
                if (SudokuManager* b = SudokuManager::intance) b->PencilClick();
                if (ThemeManager* t = ThemeManager::intance) t->pencilclick();
            });
        } else if (i == 1) {
            OnMove(btn, [] {
                if (SudokuManager* b = SudokuManager::intance) b->EraserClick();
            });
        } else if (i == 2) {
            btn->onClick.AddListener([] {
                if (ThemeManager* t = ThemeManager::intance) t->buttonswitch();
            });
        } else {
            OnMove(btn, [] {
                if (SudokuManager* b = SudokuManager::intance) b->OnUndoAction();
            });
        }
    }
    // The notes control: its plate takes the two tints, its icon and caption the notes look.
    board->pencilImage = rotate->pencilrect->Get<Image>();
    // Start tints; the scene's layout keeps them at the scheme's accent (notes on) and light
    // colour (off).
    board->activeColor = UiKit::kAccent;
    board->deactiveColor = UiKit::kEdge;
    themes->Icons1 = icons[0];
    themes->pencilactiveimage = icons[0];
    themes->pencilactive = captions[0];
    themes->Icons2 = icons[1];
    themes->Icons3 = icons[2];
    themes->Icons4 = icons[3];
    rotate->textpencil = rotate->text1;
    for (size_t i = 1; i < captions.size(); ++i) Ink(themes, captions[i]);
    themes->ThemName.push_back(captions[2]);
    BuildRedo(refs, area);
}

// Redo, beside undo and made like it: it has no row in the orientation tables, so the scene's
// layout gives it undo's place and moves it along by one slot.
void BoardScene::BuildRedo(SceneRefs& refs, Element* area) {
    ThemeManager* themes = refs.themes;
    Element* slot = UiKit::Layer(area, "redoRectSlot");
    Element* rect = UiKit::Place(slot, "redoRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {135, 110});
    themes->lightColorElements.push_back(UiKit::Panel(rect, UiKit::kPaper, 20));
    OnMove(rect->Add<Button>(), [] {
        if (SudokuManager* b = SudokuManager::intance) b->OnRedoAction();
    });
    Element* image =
        UiKit::Place(rect, "redoRectIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-36, 0}, {46, 46});
    Image* icon = UiKit::Panel(image, UiKit::kAccent, 12);
    icon->sprite = "sprites/redo";  // the same drawing in every scheme, as undo's
    Accent(themes, icon);
    Element* text =
        UiKit::Place(rect, "redoRectText", {0.5f, 0.5f}, {0.5f, 0.5f}, {36, -18}, {130, 36});
    Ink(themes, UiKit::Localized(text, "redo", 23, UiKit::kInk));
}

// Nine digit buttons in one row, each with its caption and remaining count, and the drag strip
// over them that enters digits as a finger slides along the row.
void BoardScene::BuildPad(SceneRefs& refs) {
    ThemeManager* themes = refs.themes;
    SudokuManager* board = refs.board;
    Element* pad = UiKit::Span(refs.canvas, "lowBtns", {0, 0}, {1, 0}, {0, 150}, {-20, 150});
    auto* grid = pad->Add<GridLayout>();
    grid->columns = 9;
    grid->cellSize = {79, 150};
    grid->spacing = {2, 0};
    refs.rotate->lowBtns = pad;
    refs.rotate->nbrLowBtns = grid;
    for (int d = 1; d <= 9; ++d) {
        const std::string n = std::to_string(d);
        Element* key = pad->AddChild("lowbtn" + n);
        UiKit::Panel(key, UiKit::kPaper, 16);
        themes->lowoutline.push_back(key->Add<Outline>());
        auto* btn = key->Add<Button>();
        auto* digit = key->Add<NumberBtn>();
        btn->onClick.AddListener([digit, op = kDigitOps[d - 1]] { (digit->*op)(); });
        Element* caption =
            UiKit::Place(key, "lovbtntxt" + n, {0.5f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
        Label* captionLabel = UiKit::Text(caption, n, 56, UiKit::kAccent, TextAlign::Center);
        Element* count =
            UiKit::Place(key, "textnum" + n, {0, 0.25f}, {0.5f, 0.5f}, {30, 5}, {40, 40});
        Label* countLabel = UiKit::Text(count, "", 18, UiKit::kMuted, TextAlign::Center);
        Ink(themes, countLabel);
        board->*kButtons[d - 1] = btn;
        board->*kCaptions[d - 1] = captionLabel;
        board->*kCounts[d - 1] = countLabel;
        refs.menu->numhelptxt.push_back(countLabel);
        refs.rotate->Texthelp.push_back(count);
        refs.rotate->Texthelpsize.push_back(countLabel);
    }
    // The strip covers the pad (the scene's layout keeps it on the pad's rectangle); it is
    // drawn clear and catches the pointer before the buttons under it.
    Element* strip = UiKit::Span(refs.canvas, "numberDrag", {0, 0}, {1, 0}, {0, 150}, {-20, 150});
    auto* clear = strip->Add<Image>();
    clear->color = Color{0, 0, 0, 0};
    strip->Add<NumberDragHandler>()->rt = strip;
}
