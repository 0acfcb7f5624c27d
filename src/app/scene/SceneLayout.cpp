#include "app/scene/SceneLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analytics/Analiticks.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "menus/LocalizationManager.h"
#include "platform/ILightSensor.h"
#include "platform/Runtime.h"
#include "themes/ThemeManager.h"

namespace {
bool TutorialShows() {
    const Analiticks* a = Analiticks::intance;
    return a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy();
}

bool Landscape() {
    const ScreenOrientation o = Runtime::Get().scene().orientation();
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

void Set(Element* e, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    if (!e) return;
    e->anchorMin = anchorMin;
    e->anchorMax = anchorMax;
    e->pivot = pivot;
    e->anchoredPosition = position;
    e->sizeDelta = size;
}

// The anchor that puts the centre of `e` (pivot 0.5) at `target` (in its parent's rectangle of
// size `parent`, from the lower left) while the orientation tables hold its position at `pos`.
void CentreAt(Element* e, Vec2 target, Vec2 pos, Vec2 parent) {
    if (!e || parent.x <= 0 || parent.y <= 0) return;
    const Vec2 a{(target.x - pos.x) / parent.x, (target.y - pos.y) / parent.y};
    e->anchorMin = a;
    e->anchorMax = a;
    e->pivot = {0.5f, 0.5f};
}

void Scale(Element* e, float s) {
    if (e) e->scale = {s, s, 1};
}

// The positions the orientation tables give the control buttons' icons and captions, in the
// order notes, eraser, theme, undo.
constexpr std::array<Vec2, 4> kPortraitIcon{{{-36, 0}, {-32, 0}, {-55, 2}, {-40, 0}}};
constexpr std::array<Vec2, 4> kPortraitText{{{36.2f, -18}, {36, -18}, {13.9f, -18}, {10, -18}}};
constexpr std::array<Vec2, 4> kLandscapeIcon{
    {{-33.1f, 0}, {-33.1f, 0}, {-36.56f, 0}, {-36.56f, 0}}};
constexpr std::array<Vec2, 4> kLandscapeText{
    {{36.2f, -17.5f}, {36, -17.5f}, {19, -17.5f}, {19, -17.5f}}};
// The same for the pad's remaining counts.
constexpr Vec2 kPortraitCount{30, 5};
constexpr Vec2 kLandscapeCount{40, -15};
// The portrait board's scale: the tables' 749-unit board narrowed to 718 units, which leaves
// it the pad's margin of 16 units from either edge of the screen.
constexpr float kPortraitBoard = 718.0f / 749;
// The landscape tables' board frame: its side, and its upper left corner on the 1280x720
// stage (from the stage's lower left).
constexpr float kTablesFrame = 494.75f;
constexpr Vec2 kTablesFrameCorner{27.6f, 360 + 228.35f};
// The point it is scaled about, from the stage's top left: on the board's vertical centre
// line (the tables' frame starts 181.17 units down and spans 749), high enough that the board
// keeps its distance from the top bar and gains room over the control buttons.
constexpr Vec2 kPortraitBoardCentre{374.5f, 274};
// The scaled board's top edge, from the stage's top: 274 - (274 - 181.17) * 718 / 749.
constexpr float kPortraitBoardTop = 185.0f;
// The control buttons on the screen, in the order notes, eraser, theme, undo, redo: the column
// and row of each in its block. Portrait: one row across the board's width, theme on the left
// and redo after undo on the right. Landscape: a block of three columns over the pad, eraser,
// notes and theme above, undo and redo under eraser and notes.
constexpr std::array<int, 5> kPortraitColumn{1, 2, 0, 3, 4};
constexpr std::array<int, 5> kLandscapeColumn{1, 0, 2, 0, 1};
constexpr std::array<int, 5> kLandscapeRow{0, 0, 0, 1, 1};
// Portrait: the five buttons of the tables' size are shown at this scale, so that the row fits
// the board's 718 units with a gap of 28 units between buttons.
constexpr float kPortraitControlScale = 0.9f;
constexpr float kPortraitRowWidth = 718;
// Landscape: the block's centre, from the controls' parent's left edge (the pad's centre line,
// the parent being shifted 40 units right of it), the columns 16 units apart and the rows as
// the tables place them.
constexpr float kLandscapeBlockCentre = 1280 - 300 - 40;
constexpr float kLandscapeColumnGap = 16;
constexpr std::array<float, 2> kLandscapeRowY{200, 118.1f};
// The test banner's height in the ad overlay's reference units, reserved under the game while
// it shows.
constexpr float kBannerUnits = 100;
}  // namespace

void SceneLayout::Update() {
    const ScreenOrientation o = Runtime::Get().scene().orientation();
    if (o == ScreenOrientation::Unknown || o == ScreenOrientation::AutoRotation) return;
    const bool landscape = Landscape();
    const Analiticks* a = Analiticks::intance;
    if (rotate && a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy()) {
        if (landscape)
            rotate->ApplyLandscape();
        else
            rotate->ApplyPortrait();
    }
    Arrange(landscape);
    Looks();
}

// Every screen lives on the stage, which keeps the reference size of the orientation and is
// scaled to fit the window (less the ad banner's room once one has shown), centred; what the
// window has beyond it shows the background. A very tall or very wide window thus keeps the
// arrangement the tables were made for instead of stretching it apart.
void SceneLayout::FitStage(bool landscape) {
    if (!canvas || !stage) return;
    const Vec2 reference = landscape ? Vec2{1280, 720} : Vec2{750, 1334};
    const Rect area = canvas->LocalRect();
    const Rect pixels = canvas->ScreenRect();
    if (Element* b = Runtime::Get().scene().Find("adBanner"); b && b->ActiveInHierarchy())
        bannerPixels_ = b->ScreenRect().h;
    // The banner's pixels in this canvas's units.
    float banner = 0;
    if (bannerPixels_ > 0) banner = pixels.h > 0 ? bannerPixels_ * area.h / pixels.h : kBannerUnits;
    const float height = std::max(1.0f, area.h - banner);
    const float s = std::min(area.w / reference.x, height / reference.y);
    Vec2 size = reference;
    // A portrait window taller than the reference gives the stage its whole height: the
    // tables place the controls from the middle for such screens (the four bottom buttons'
    // row), and the new-game sheet waits below the stage's bottom edge.
    if (!landscape && s > 0 && height / s > reference.y) size.y = height / s;
    Set(stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, banner / 2}, size);
    Scale(stage, s > 0 ? s : 1);
}

// The menu list: one column in portrait, from the three actions over the best times down to
// the shared link and the two documents; in landscape, where its area is a low strip, the
// three actions and the shared link on the left, the best times on the right, and the two
// documents in a row under both. Each is wide enough for its caption on one line at a size
// near its neighbours' in every language.
void SceneLayout::ArrangeMenu(bool landscape) {
    if (menuItems_.empty()) {
        Scene& scene = Runtime::Get().scene();
        for (const char* name : {"menuResume", "menuNewGame", "menuRestart", "bestTimes",
                                 "menuPasteLink", "termsOfUse", "privacyPolicy"})
            menuItems_.push_back(scene.Find(name));
    }
    struct Spot {
        Vec2 portrait, portraitSize, landscape, landscapeSize;
    };
    // Centres from the list's top edge (the best times' card: its top), and sizes.
    static constexpr std::array<Spot, 7> kSpots{{
        {{0, -70}, {560, 88}, {-360, -40}, {480, 72}},
        {{0, -175}, {560, 88}, {-360, -122}, {480, 72}},
        {{0, -280}, {560, 88}, {-360, -204}, {480, 72}},
        {{0, -360}, {640, 270}, {280, -13}, {640, 270}},
        {{0, -720}, {560, 76}, {-360, -286}, {480, 72}},
        {{0, -820}, {560, 64}, {-305, -372}, {590, 60}},
        {{0, -900}, {560, 64}, {305, -372}, {590, 60}},
    }};
    for (size_t i = 0; i < menuItems_.size() && i < kSpots.size(); ++i)
        if (Element* e = menuItems_[i]) {
            e->anchoredPosition = landscape ? kSpots[i].landscape : kSpots[i].portrait;
            e->sizeDelta = landscape ? kSpots[i].landscapeSize : kSpots[i].portraitSize;
        }
    ArrangeStatistics(landscape);
}

// The settings: one column in portrait; in landscape, where their area is a low strip, the
// six toggles on the left and the consent with its note, the schemes and the next-scheme
// button on the right. A toggle row's caption takes the row but the switch's room.
void SceneLayout::ArrangeSettings(bool landscape) {
    struct Spot {
        const char* name;
        Vec2 portrait, portraitSize, landscape, landscapeSize;
    };
    // Positions from the area's top edge (rows, the note, the caption, the swatches and the
    // scheme's name: their tops; the button: its centre), and sizes.
    static constexpr std::array<Spot, 12> kSpots{{
        {"duplicateToggleRow", {0, -10}, {660, 84}, {-315, -10}, {630, 84}},
        {"identicalNumToggleRow", {0, -82}, {660, 84}, {-315, -82}, {630, 84}},
        {"autoToggleRow", {0, -154}, {660, 84}, {-315, -154}, {630, 84}},
        {"ShowRestOfNumTogleRow", {0, -226}, {660, 84}, {-315, -226}, {630, 84}},
        {"dayOrNightToggleRow", {0, -298}, {660, 84}, {-315, -298}, {630, 84}},
        {"compactToggleRow", {0, -370}, {660, 84}, {-315, -370}, {630, 84}},
        {"analyticsToggleRow", {0, -442}, {660, 84}, {320, -10}, {620, 84}},
        {"analyticsNote", {0, -522}, {612, 64}, {320, -94}, {572, 84}},
        {"schemeCaption", {-193, -612}, {226, 60}, {140, -200}, {212, 60}},
        {"themeToggles", {100, -602}, {360, 80}, {426, -190}, {360, 80}},
        {"nextScheme", {-80, -738}, {340, 64}, {204, -336}, {340, 64}},
        {"themeName", {200, -706}, {200, 64}, {530, -304}, {200, 64}},
    }};
    if (settingsParts_.empty()) {
        Scene& scene = Runtime::Get().scene();
        for (const Spot& spot : kSpots) settingsParts_.push_back(scene.Find(spot.name));
    }
    for (size_t i = 0; i < kSpots.size(); ++i) {
        Element* e = settingsParts_[i];
        if (!e) continue;
        e->anchoredPosition = landscape ? kSpots[i].landscape : kSpots[i].portrait;
        e->sizeDelta = landscape ? kSpots[i].landscapeSize : kSpots[i].portraitSize;
        const std::string& name = e->name;
        const size_t row = name.rfind("Row");
        if (row != std::string::npos && row + 3 == name.size())
            if (Element* caption = e->Find(name.substr(0, row) + "Caption")) {
                caption->sizeDelta.x = e->sizeDelta.x - kSwitchRoom;
                // A little smaller in landscape's half-width column, clear of the switch.
                if (auto* label = caption->Get<Label>()) label->fontSize = landscape ? 28 : 30;
            }
    }
}

// The statistics page: in the settings' place (it has no row in the tables); its two cards
// one over the other in portrait, side by side in landscape's low strip, the reset button
// under the second.
void SceneLayout::ArrangeStatistics(bool landscape) {
    Scene& scene = Runtime::Get().scene();
    if (!statistics_) {
        statistics_ = scene.Find("statistics");
        statsCards_ = {scene.Find("statsCardGames"), scene.Find("statsCardHelp"),
                       scene.Find("statsReset")};
        for (const char* mode : {"Training", "Easy", "Medium", "Hard", "Expert"})
            statsModes_.push_back(scene.Find(std::string("statsMode") + mode));
    }
    const Element* settings = rotate ? rotate->settings : nullptr;
    if (!statistics_ || !settings) return;
    Set(statistics_, settings->anchorMin, settings->anchorMax, settings->pivot,
        settings->anchoredPosition, settings->sizeDelta);
    struct Spot {
        Vec2 portrait, landscape;
    };
    // Top centres from the page's top edge, and widths.
    static constexpr std::array<Spot, 3> kSpots{{
        {{0, -86}, {-300, -84}},
        {{0, -362}, {300, -84}},
        {{0, -620}, {300, -340}},
    }};
    for (size_t i = 0; i < statsCards_.size(); ++i)
        if (Element* e = statsCards_[i]) {
            e->anchoredPosition = landscape ? kSpots[i].landscape : kSpots[i].portrait;
            if (i < 2) e->sizeDelta.x = landscape ? 560.0f : 640.0f;
        }
    // The mode buttons over the cards' width, each as wide as its name asks beside the others
    // (four characters more, so that a short one keeps a button's look): in portrait a long
    // name ("Entrenamiento") then keeps the size of its neighbours'.
    const float span = landscape ? 1108.0f : 640.0f, gap = landscape ? 12.0f : 7.5f;
    std::array<float, 5> weight{};
    float total = 0;
    for (size_t i = 0; i < statsModes_.size() && i < weight.size(); ++i) {
        const Element* e = statsModes_[i];
        const Element* caption = e ? e->Find(e->name + "Text") : nullptr;
        const Label* l = caption ? caption->Get<Label>() : nullptr;
        size_t chars = 0;
        if (l)
            for (unsigned char c : l->text) chars += (c & 0xC0) != 0x80;
        weight[i] = 4 + static_cast<float>(chars);
        total += weight[i];
    }
    const float room = span - gap * static_cast<float>(statsModes_.size() - 1);
    float x = -span / 2;
    for (size_t i = 0; i < statsModes_.size() && i < weight.size(); ++i)
        if (Element* e = statsModes_[i]) {
            const float width = room * weight[i] / total;
            e->anchoredPosition.x = x + width / 2;
            e->sizeDelta.x = width;
            x += width + gap;
        }
}

// The result panels: their column (title, badge, time) over the rest in portrait; in
// landscape the column on the left and the rest (the record's card, or the share text, the
// link field and the next-level button) on the right. The parts inside the columns sit alike
// in every panel, a smaller badge and time in the low landscape screen.
void SceneLayout::ArrangeResults(bool landscape) {
    struct Spot {
        const char* name;
        Vec2 portrait, landscape;
    };
    // Columns and slots are full-size layers: their positions move their contents.
    static constexpr std::array<Spot, 19> kSpots{{
        {"FinishPanelColumn", {0, -160}, {0, -125}},
        {"newrecordColumn", {0, -160}, {-330, -125}},
        {"NewFinalColumn", {0, -160}, {-330, -125}},
        {"newrecordCard", {0, -855}, {290, -360}},
        // The tables hold the badge's square 151 units higher in landscape.
        {"finishdoneSlot", {0, 0}, {0, -151}},
        {"finishtextSlot", {0, -217}, {290, 79}},
        {"finishinputfieldSlot", {0, -176}, {290, 72}},
        {"finishnewgameSlot", {0, 134}, {290, 80}},
        // The badges, the captions over the times and the times, in the columns (the last
        // panel's inside the badge's square, whose top is 174.5 units down the column).
        {"done1", {0, -274.5f}, {0, -249.5f}},
        {"done2", {0, -274.5f}, {0, -249.5f}},
        {"timeLblCaption", {0, -410}, {0, -360}},
        {"timeLb2Caption", {0, -410}, {0, -360}},
        {"BestTime", {0, -235.5f}, {0, -185.5f}},
        {"WellDone", {0, -235.5f}, {0, -185.5f}},
        {"timeLbl", {0, -485}, {0, -430}},
        {"timeLb2", {0, -485}, {0, -430}},
        {"ScoreFinal", {0, -310.5f}, {0, -255.5f}},
        {"trainingProgress", {0, -110}, {0, -110}},
        {"finishdonePicture", {0, 0}, {0, 0}},
    }};
    Scene& scene = Runtime::Get().scene();
    if (resultParts_.empty())
        for (const Spot& s : kSpots) resultParts_.push_back(scene.Find(s.name));
    // A portrait stage taller than the reference keeps the panels' parts together in its
    // middle: those placed from the top come down, the next-level button from the bottom up,
    // by half the extra height each.
    const float h = stage ? stage->sizeDelta.y : 1334;
    const float half = landscape ? 0.0f : std::max(0.0f, h - 1334) / 2;
    for (size_t i = 0; i < kSpots.size() && i < resultParts_.size(); ++i)
        if (Element* e = resultParts_[i]) {
            Vec2 at = landscape ? kSpots[i].landscape : kSpots[i].portrait;
            // The first eight are the columns, the card and the slots; all but the badge's
            // square (in a column already) stand on the panel itself.
            if (i < 8 && e->name != "finishdoneSlot")
                at.y += e->name == "finishnewgameSlot" ? half : -half;
            e->anchoredPosition = at;
        }
    const float badge = landscape ? 150.0f : 200.0f;
    const float time = landscape ? 64.0f : 80.0f;
    for (Element* e : resultParts_) {
        if (!e) continue;
        if (e->name == "done1" || e->name == "done2" || e->name == "finishdonePicture")
            e->sizeDelta = {badge, badge};
        if (e->name == "timeLbl" || e->name == "timeLb2" || e->name == "ScoreFinal")
            if (auto* l = e->Get<Label>()) l->fontSize = time;
    }
}

// Each note in its own third of the cell, inside a margin that keeps it off the cell's lines
// and the selection's ring, at the largest size whose digits stay clear of their neighbours:
// Roboto's digits stand 0.71 of the font size, so 1.1 of a third leaves a fifth of a third
// between two rows. The tables place the notes again every frame, so this follows them; the
// cell template's notes take the size too, so that cells made later match from the start.
void SceneLayout::ArrangeNotes() {
    const GridLayout* box = rotate && !rotate->blocks.empty() ? rotate->blocks[0] : nullptr;
    if (!box) return;
    const Vec2 cell = box->cellSize;
    constexpr float kMargin = 0.05f, kFont = 1.1f;
    const float margin = kMargin * std::min(cell.x, cell.y);
    const Vec2 third{(cell.x - 2 * margin) / 3, (cell.y - 2 * margin) / 3};
    const float font = kFont * std::min(third.x, third.y);
    auto place = [&](Element* n, int digit) {
        const int column = (digit - 1) % 3, row = (digit - 1) / 3;
        n->anchoredPosition = {margin + (static_cast<float>(column) + 0.5f) * third.x,
                               -(margin + (static_cast<float>(row) + 0.5f) * third.y)};
        n->sizeDelta = third;
        if (auto* label = n->Get<Label>(); label && label->fontSize != font) label->fontSize = font;
        if (Element* p = n->parent(); p && p->scale.x != 1) Scale(p, 1);
    };
    for (int d = 1; d <= 9; ++d)
        for (Element* n : rotate->NoteDigits(d)) place(n, d);
    const SudokuManager* board = SudokuManager::intance;
    if (!board || !board->cellTemplate || templateNoteFont_ == font) return;
    templateNoteFont_ = font;
    std::vector<Element*> notes;
    for (int d = 1; d <= 9; ++d) {
        notes.clear();
        board->cellTemplate->FindAllWithTag("HintSize" + std::to_string(d), notes);
        for (Element* n : notes) place(n, d);
    }
}

// In portrait the board a little smaller than the tables'. In landscape it takes the whole
// height under the top bar (the tables' half-size board left 40% of it empty), its upper left
// corner where the bar ends; while the tutorial shows, its card and row take the upper right,
// and the tables' size stays.
void SceneLayout::ArrangeBoard(bool landscape, bool tutorial) {
    if (!boardArea) return;
    if (landscape) {
        const LandscapeBoard b = WideBoard(tutorial);
        // The area is scaled about the stage's middle; the offset brings the frame's corner
        // from the tables' place to its own.
        const Vec2 middle{640, 360};
        Set(boardArea, {0, 0}, {1, 1}, {0.5f, 0.5f},
            {b.left - middle.x - b.scale * (kTablesFrameCorner.x - middle.x),
             b.top - middle.y - b.scale * (kTablesFrameCorner.y - middle.y)},
            {0, 0});
        Scale(boardArea, b.scale);
        return;
    }
    const float h = stage ? stage->sizeDelta.y : 1334;
    const Vec2 centre{kPortraitBoardCentre.x / 750, (h - kPortraitBoardCentre.y) / h};
    Set(boardArea, {0, 0}, {1, 1}, centre, {0, -PortraitColumn().boardShift}, {0, 0});
    Scale(boardArea, kPortraitBoard);
}

SceneLayout::LandscapeBoard SceneLayout::WideBoard(bool tutorial) {
    if (tutorial) return {1, kTablesFrameCorner.x, kTablesFrameCorner.y, kTablesFrame};
    constexpr float kBarBottom = 720 - 124, kMargin = 12;
    const float top = kBarBottom - 4, side = top - kMargin;
    return {side / kTablesFrame, kMargin, top, side};
}

// The portrait column under the top bar: the tables place the top bar at the top and the
// control buttons from the middle (lower, and taller, on a stage taller than the reference);
// the board goes between the two and the pad between the buttons and the bottom edge, each
// gap split as on the reference screen (61 of 105 units over the board, 52 of 127 over the
// pad), so that a tall screen spreads its extra height over every gap.
SceneLayout::Column SceneLayout::PortraitColumn() const {
    constexpr float kBar = 124, kBoard = 718, kPad = 150;
    constexpr float kOverBoard = 61.0f / 105, kOverPad = 52.0f / 127;
    Column c;
    const Element* buttons = rotate ? rotate->pencilrect : nullptr;
    if (!stage || !buttons) return c;
    const Rect s = stage->LocalRect();
    const Rect b = buttons->LocalRect();
    const float top = s.y + s.h - (b.y + b.h);  // the buttons' top edge, from the stage's top
    const float bottom = top + b.h;
    c.boardShift = kBar + kOverBoard * std::max(0.0f, top - kBar - kBoard) - kPortraitBoardTop;
    c.padCentre = bottom + kOverPad * std::max(0.0f, s.h - bottom - kPad) + kPad / 2;
    c.stageHeight = s.h;
    return c;
}

void SceneLayout::ArrangeControls(bool landscape) {
    if (!rotate) return;
    if (!redo_) {
        Scene& scene = Runtime::Get().scene();
        redo_ = scene.Find("redoRect");
        redoIcon_ = scene.Find("redoRectIcon");
        redoText_ = scene.Find("redoRectText");
    }
    // Redo has no row in the tables: it takes undo's, and its slot moves it to its own place.
    if (redo_ && rotate->backRect) {
        const Element* undo = rotate->backRect;
        Set(redo_, undo->anchorMin, undo->anchorMax, undo->pivot, undo->anchoredPosition,
            undo->sizeDelta);
        redo_->scale = undo->scale;
    }
    const std::array<Element*, 5> rects{rotate->pencilrect, rotate->eriserRect, rotate->themeRect,
                                        rotate->backRect, redo_};
    const std::array<Element*, 5> icons{rotate->image1, rotate->image2, rotate->image3,
                                        rotate->image4, redoIcon_};
    const std::array<Element*, 5> texts{rotate->text1, rotate->text2, rotate->text3, rotate->text4,
                                        redoText_};
    // The positions the tables give each icon and caption; redo's are its own, none.
    Vec2 iconAt[5]{}, textAt[5]{};
    for (size_t i = 0; i < 4; ++i) {
        iconAt[i] = landscape ? kLandscapeIcon[i] : kPortraitIcon[i];
        textAt[i] = landscape ? kLandscapeText[i] : kPortraitText[i];
    }
    if (redoIcon_) redoIcon_->anchoredPosition = {0, 0};
    if (redoText_) redoText_->anchoredPosition = {0, 0};
    const Rect area = controlsArea ? controlsArea->LocalRect() : Rect{0, 0, 750, 1334};
    if (controlsArea && !landscape && rotate->backRect) {
        // The row scaled about its own centre line, so that it keeps its place on the screen.
        const Rect b = rotate->backRect->LocalRect();
        if (area.h > 0) controlsArea->pivot = {0.5f, (b.y + b.h / 2 - area.y) / area.h};
        Scale(controlsArea, kPortraitControlScale);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i]) continue;
        Element* slot = rects[i]->parent();
        if (slot == controlsArea) slot = nullptr;
        // The button where the tables put it: its rectangle less its slot's present offset.
        Rect r = rects[i]->LocalRect();
        if (slot) {
            r.x -= slot->anchoredPosition.x;
            r.y -= slot->anchoredPosition.y;
        }
        Vec2 target;  // the centre of the button in its slot (a full-size layer)
        if (landscape) {
            const float step = r.w + kLandscapeColumnGap;
            target = {
                area.x + kLandscapeBlockCentre + step * static_cast<float>(kLandscapeColumn[i] - 1),
                r.y + r.h / 2 + kLandscapeRowY[kLandscapeRow[i]] - rects[i]->anchoredPosition.y};
        } else {
            const float row = kPortraitRowWidth / kPortraitControlScale;
            const float gap = (row - 5 * r.w) / 4;
            const float left = area.x + area.w / 2 - row / 2;
            target = {left + r.w / 2 + (r.w + gap) * static_cast<float>(kPortraitColumn[i]),
                      r.y + r.h / 2};
        }
        if (slot) slot->anchoredPosition = {target.x - (r.x + r.w / 2), target.y - (r.y + r.h / 2)};
        const Vec2 size = rects[i]->sizeDelta;
        if (landscape) {
            // Icon and caption side by side on the low, wide button.
            CentreAt(icons[i], {36, size.y / 2}, iconAt[i], size);
            CentreAt(texts[i], {size.x / 2 + 28, size.y / 2}, textAt[i], size);
        } else {
            // The icon centred over its caption.
            CentreAt(icons[i], {size.x / 2, size.y * 0.62f}, iconAt[i], size);
            CentreAt(texts[i], {size.x / 2, size.y * 0.22f}, textAt[i], size);
        }
        if (texts[i]) texts[i]->sizeDelta = {landscape ? 96.0f : 130.0f, 36};
    }
    // The pad's counts under their digits: the tables fix their font sizes (18 and 40), the
    // scale makes them read alike in both orientations.
    const Vec2 key = padGrid ? padGrid->cellSize : Vec2{79, 150};
    for (Element* count : rotate->Texthelp) {
        if (landscape) {
            CentreAt(count, {key.x / 2, 20}, kLandscapeCount, key);
            Scale(count, 0.62f);
        } else {
            CentreAt(count, {key.x / 2, 26}, kPortraitCount, key);
            Scale(count, 1.4f);
        }
    }
}

// The top bar's parts around the explain button: in portrait it stands left of the hint, the
// pause button and the mode and clock moved over to make room; in landscape, where the bar ends
// short of the window's right edge, right of the hint.
void SceneLayout::ArrangeTopBar(bool landscape) {
    if (!topBar) return;
    if (barParts_.empty())
        for (const char* name : {"modeLable", "timeLable", "pauseButton", "explainButton"})
            barParts_.push_back(topBar->Find(name));
    struct Spot {
        float portrait, landscape;
    };
    static constexpr std::array<Spot, 4> kX{{{-146, -60}, {-146, -60}, {-354, -214}, {-233, 75}}};
    for (size_t i = 0; i < barParts_.size() && i < kX.size(); ++i)
        if (Element* e = barParts_[i]) {
            e->anchoredPosition.x = landscape ? kX[i].landscape : kX[i].portrait;
            if (i < 2) e->sizeDelta.x = landscape ? 260.0f : 200.0f;
        }
    // The tutorial teaches the hint, not explaining; its card would half cover the button.
    const Analiticks* a = Analiticks::intance;
    const bool tutorial = a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy();
    if (Element* explain = barParts_.size() > 3 ? barParts_[3] : nullptr;
        explain && explain->activeSelf() == tutorial)
        explain->SetActive(!tutorial);
}

// The explain card where it covers neither the board nor the controls an explanation sends the
// player to (notes, erase, undo, and the pad for a digit to write): in portrait over the top
// bar, from the stage's top edge down to the board; in landscape in the free part of the right
// column, under the pad, or above the control buttons where that part is taller. Its sentence
// sits beside the next-stage button when the card is wide.
void SceneLayout::ArrangeExplain(bool landscape) {
    if (!explainCard_) {
        if (!stage) return;
        explainCard_ = stage->Find("explainCard");
        if (!explainCard_) return;
        explainText_ = explainCard_->Find("explainText");
    }
    if (!rotate || !rotate->pencilrect || !boardFrame || !pad || !stage) return;
    // Everything in the stage's units, measured on the screen: the board, the buttons and the
    // pad sit under differently scaled parents.
    const Rect st = stage->ScreenRect();
    const float k = st.w > 0 ? stage->sizeDelta.x / st.w : 1;
    auto units = [&](const Element* e) {
        const Rect r = e->ScreenRect();
        return Rect{(r.x - st.x) * k, (r.y - st.y) * k, r.w * k, r.h * k};
    };
    const Rect board = units(boardFrame), buttons = units(rotate->pencilrect), keys = units(pad);
    const Vec2 stageSize = stage->sizeDelta;
    constexpr float kGap = 10;
    Rect room;  // x, y of the lower left corner, in the stage's units
    if (!landscape) {
        // Up to the stage's top edge, over the hint's badge that stands out of the bar.
        room = {kGap, board.y + board.h + kGap, stageSize.x - 2 * kGap, 0};
        room.h = stageSize.y - room.y;
    } else {
        const float left = board.x + board.w + kGap;
        const float below = keys.y - kGap;  // from the stage's bottom edge to the pad
        float controlsTop = buttons.y + buttons.h;
        for (const Element* e : {rotate->eriserRect, rotate->backRect, rotate->themeRect})
            if (e) controlsTop = std::max(controlsTop, units(e).y + units(e).h);
        const float above = stageSize.y - kGap - (controlsTop + kGap);
        room = below >= above ? Rect{left, kGap, stageSize.x - kGap - left, below - kGap}
                              : Rect{left, controlsTop + kGap, stageSize.x - kGap - left, above};
    }
    // As tall as the room allows up to the height its longest sentences need, in its middle.
    const Vec2 size{std::min(room.w, 718.0f), std::min(room.h, 236.0f)};
    Set(explainCard_, {0, 0}, {0, 0}, {0.5f, 0.5f}, {room.x + room.w / 2, room.y + room.h / 2},
        size);
    if (!explainText_) return;
    // The sentence beside the next-stage button (164 wide, at the lower right) and under the
    // title (58 units from the top).
    const Vec2 textRoom{size.x - 24 - 164 - 30, size.y - 58 - 12};
    explainText_->sizeDelta = textRoom;
    // The sentence at the largest size up to 23 whose lines fit the room, from an estimate of
    // the characters a line holds (the scene measures no text).
    if (auto* label = explainText_->Get<Label>()) {
        size_t chars = 0;
        for (unsigned char c : label->text) chars += (c & 0xC0) != 0x80;
        constexpr float kAdvance = 0.52f, kLine = 1.25f;
        float font = 23;
        while (font > 16) {
            const float perLine = std::max(1.0f, textRoom.x / (font * kAdvance));
            const float lines = std::ceil(static_cast<float>(chars) / perLine);
            if (lines * font * kLine <= textRoom.y) break;
            font -= 1;
        }
        label->fontSize = font;
    }
}

// Portrait: the pad spans the bottom under the control buttons, the board frame sits behind
// the 741-unit grid that starts 4 units from the left. Landscape: the pad is a row on the
// right under the controls, the frame behind the half-scale board on the left.
void SceneLayout::Arrange(bool landscape) {
    FitStage(landscape);
    if (landscape) {
        // The controls and the pad as one group right of the board: centred in the height,
        // or lower while the tutorial's card and row take the upper right.
        const Analiticks* a = Analiticks::intance;
        const bool tutorial = a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy();
        const float lift = tutorial ? 0.0f : 145.0f;
        Set(pad, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-300, -250 + lift}, {560, 120});
        if (padGrid) padGrid->cellSize = {60, 120};
        // The pause card's parent on the board, scaled so that the tables' 290-unit card
        // covers the board and its frame.
        const LandscapeBoard b = WideBoard(tutorial);
        Set(pauseArea, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
            {b.left + b.side / 2, b.top - b.side / 2 - 360}, {290, 290});
        Scale(pauseArea, b.side / 290);
        // The controls' rows moved down from the upper right to just above the pad, clear of
        // the tutorial's card and its row of buttons.
        Set(controlsArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, -225 + lift}, {0, 0});
        Scale(controlsArea, 1);
        Set(boardFrame, {0, 0.5f}, {0, 0.5f}, {0, 1}, {27.6f, 228.35f}, {494.75f, 494.75f});
        // The top bar over the board, leaving the upper right to the tutorial's card.
        Set(topBar, {0, 1}, {0, 1}, {0, 0.5f}, {0, -62}, {620, 124});
        Set(tutorialCard, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104});
        Set(tutorialControls, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {981, 80}, {600, 76});
    } else {
        // The tables' card sits 33 units above the frame it is to cover (centred 522.67 units
        // down, the frame 555.67); it is scaled about the same point as the board.
        const float h = stage ? stage->sizeDelta.y : 1334;
        const Vec2 centre{kPortraitBoardCentre.x / 750, (h - kPortraitBoardCentre.y + 33) / h};
        Set(controlsArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        const Column column = PortraitColumn();  // measured from the buttons, placed first
        Set(pauseArea, {0, 0}, {1, 1}, centre, {0, -33 - column.boardShift}, {0, 0});
        Scale(pauseArea, kPortraitBoard);
        // While the tutorial shows, its counter and skip button take a row under the pad: the
        // pad moves 20 units nearer the buttons and is 14 units lower, so that the row has a
        // clear gap above and below it and is not jammed against the screen's bottom edge.
        const Analiticks* a = Analiticks::intance;
        const bool tutorial = a && a->tutorialPan && a->tutorialPan->ActiveInHierarchy();
        const float padHeight = tutorial ? 136.0f : 150.0f;
        const float padTop = column.padCentre - 75 - (tutorial ? 20.0f : 0.0f);
        const float padY = column.stageHeight / 2 - (padTop + padHeight / 2);  // from the middle
        Set(pad, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, padY}, {-32, padHeight});
        if (padGrid) padGrid->cellSize = {78, padHeight};
        Set(boardFrame, {0.5f, 1}, {0.5f, 1}, {0, 1}, {-375, -181.17f}, {749, 749});
        // 12 units in from either edge, so that the hint badge at the hint button's right
        // edge (where a long caption puts it) stays on the screen.
        Set(topBar, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -62}, {-24, 124});
        // The page card over the top bar left of the hint button (which a page points to),
        // clear of the board under it; the counter, Next and Skip midway between the pad and
        // the bottom edge.
        Set(tutorialCard, {0, 1}, {0, 1}, {0, 1}, {12, -10}, {556, 168});
        const float rowY = (padY - padHeight / 2 - column.stageHeight / 2) / 2;
        Set(tutorialControls, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, rowY}, {730, 70});
    }
    ArrangeBoard(landscape, TutorialShows());
    ArrangeControls(landscape);
    ArrangeTopBar(landscape);
    ArrangeExplain(landscape);
    ArrangeMenu(landscape);
    ArrangeSettings(landscape);
    ArrangeResults(landscape);
    ArrangeNotes();
    // The pause card's parent is scaled up in landscape: a smaller corner and smaller parts
    // keep the card looking as in portrait, with the frame's corners under it.
    if (Element* card = rotate ? rotate->pausepanel : nullptr) {
        // The board frame's own corner (6 units) on the screen, so that none of the frame
        // shows past the card's corners.
        if (auto* plate = card->Get<Image>()) plate->cornerRadius = landscape ? 3.5f : 6.0f;
        for (const char* part : {"pauseTitle", "resumeButton"})
            Scale(card->Find(part), landscape ? 0.7f : 1.0f);
    }
    if (boardFrame && boxLines)
        Set(boxLines, boardFrame->anchorMin, boardFrame->anchorMax, boardFrame->pivot,
            boardFrame->anchoredPosition, boardFrame->sizeDelta);
    if (pad && strip)
        Set(strip, pad->anchorMin, pad->anchorMax, pad->pivot, pad->anchoredPosition,
            pad->sizeDelta);
}

void SceneLayout::Looks() {
    for (Toggle* t : switches) {
        if (!t) continue;
        if (Element* knob = t->element()->Find(t->element()->name + "Knob")) {
            knob->anchoredPosition = {t->isOn() ? 58.0f : 4.0f, 0};
            // On in the scheme's accent, off in its light colour.
            if (auto* plate = t->element()->Get<Image>()) {
                const ThemeManager* themes = ThemeManager::intance;
                if (themes && !themes->themes.empty()) {
                    const Theme& s = themes->CurrentTheme();
                    plate->color = t->isOn() ? s.advancedNumCol : s.lightColor;
                } else {
                    plate->color =
                        t->isOn() ? Color::Rgba8(0x1e, 0x63, 0xc8) : Color::Rgba8(0xcf, 0xd8, 0xe3);
                }
            }
        }
    }
    // A button that cannot be pressed yet (the result's next-level button while the result
    // plays) shows a flat plate in the scheme's light colour with its caption in the text
    // colour, rather than a darkened accent that turns muddy on the dark schemes.
    if (const ThemeManager* themes = ThemeManager::intance; themes && !themes->themes.empty()) {
        const Theme& s = themes->CurrentTheme();
        // The menu's two tabs read as one switch: the tab of the area on show in the accent,
        // the other in the same flat look.
        const Element* list = rotate ? rotate->scroll : nullptr;
        const Element* settings = rotate ? rotate->settings : nullptr;
        const Element* stats = statistics_;
        for (Button* b : themes->btnmenus) {
            if (!b) continue;
            bool on = b->interactable;
            const std::string& name = b->element()->name;
            if (name == "menuTabList" && list) on = on && list->activeSelf();
            if (name == "menuTabSettings" && settings) on = on && settings->activeSelf();
            if (name == "menuTabStats" && stats) on = on && stats->activeSelf();
            if (auto* plate = b->element()->Get<Image>())
                plate->color = on ? s.advancedNumCol : s.lightColor;
            for (const char* part : {"Text", "Picture"})
                if (Element* e = b->element()->Find(b->element()->name + part))
                    if (auto* g = e->Get<Graphic>()) g->color = on ? s.Bacground : s.Textcol;
        }
    }
    ResultLooks();
    NotesLooks();
    HintLooks();
    LightNote();
    FitCaptions();
    for (Toggle* t : swatches)
        if (t)
            if (Element* mark = t->element()->Find(t->element()->name + "Mark"))
                mark->SetActive(t->isOn());
}

// The difference's sign: an arrow down in the scheme's colour for a right digit when the level
// went faster than the best time before, up in its colour for a wrong digit when it went
// slower, the equal sign in the text colour for the same time. The last panel's badge is the
// trophy when its record line shows.
void SceneLayout::ResultLooks() {
    const SudokuManager* board = SudokuManager::intance;
    const ThemeManager* themes = ThemeManager::intance;
    if (!board || !themes || themes->themes.empty()) return;
    const Theme& s = themes->CurrentTheme();
    if (Image* sign = board->DeltaImage; sign && board->DeltaFinal) {
        const std::string& d = board->DeltaFinal->text;
        const bool zero = d.find_first_of("123456789") == std::string::npos;
        if (zero) {
            sign->sprite = "sprites/equal";
            sign->color = s.Textcol;
        } else if (!d.empty() && d[0] == '+') {
            sign->sprite = "sprites/delta_up";
            sign->color = s.wroungNumColor;
        } else {
            sign->sprite = "sprites/delta_down";
            sign->color = s.rightNumColor;
        }
    }
    if (themes->done4 && themes->done5 && board->BestTime) {
        const bool record = board->BestTime->activeSelf();
        themes->done5->element()->SetActive(record);
        themes->done4->element()->SetActive(!record);
    }
}

// The notes button: off in the flat look of the other control buttons, on in the accent with
// its picture and caption in the background colour, so that notes mode reads at a glance in
// every scheme. The board's two plate colours follow, so that its own repaint agrees.
void SceneLayout::NotesLooks() {
    SudokuManager* board = SudokuManager::intance;
    const ThemeManager* themes = ThemeManager::intance;
    if (!board || !themes || themes->themes.empty()) return;
    const Theme& s = themes->CurrentTheme();
    const bool on = board->PencilOn;
    board->activeColor = s.advancedNumCol;
    board->deactiveColor = s.lightColor;
    if (board->pencilImage) board->pencilImage->color = on ? s.advancedNumCol : s.lightColor;
    if (themes->pencilactive) themes->pencilactive->color = on ? s.Bacground : s.Textcol;
    if (themes->pencilactiveimage)
        themes->pencilactiveimage->color = on ? s.Bacground : s.advancedNumCol;
}

// The hint button's caption beside the bulb; a long one (six characters or more, where the
// board moves the badge to the button's edge) goes under the bulb at a smaller size, as the
// explain button's caption does, so that it stays on one line and the bulb stays in sight.
void SceneLayout::HintLooks() {
    const SudokuManager* board = SudokuManager::intance;
    Label* caption = board ? board->hintlabel : nullptr;
    if (!caption) return;
    size_t chars = 0;
    for (unsigned char c : caption->text) chars += (c & 0xC0) != 0x80;
    const bool longCaption = chars >= 6;
    Element* e = caption->element();
    if (longCaption) {
        Set(e, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 6}, {124, 32});
        caption->fontSize = 21;
    } else {
        Set(e, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {22, 0}, {80, 40});
        caption->fontSize = 28;
    }
    if (Element* bulb = e->parent() ? e->parent()->Find("hintIcon") : nullptr) {
        if (longCaption)
            Set(bulb, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {38, 38});
        else
            Set(bulb, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {38, 38});
    }
}

// What day/night mode follows on this machine: the light sensor, the system's light or dark
// style, or nothing at all. Only the source is asked, never the light itself, so that the
// sensor is read only while the mode is on.
void SceneLayout::LightNote() {
    if (!lightNote_) {
        Element* e = Runtime::Get().scene().Find("dayOrNightToggleNote");
        lightNote_ = e ? e->Get<Label>() : nullptr;
        if (!lightNote_) return;
    }
    const ILightSensor* light = Runtime::Get().services.light;
    const ILightSensor::Source source = light ? light->source() : ILightSensor::Source::None;
    const char* key = source == ILightSensor::Source::Sensor            ? "day_night_follows_sensor"
                      : source == ILightSensor::Source::StylePreference ? "day_night_follows_style"
                                                                        : "day_night_follows_none";
    lightNote_->text = LocalizationManager::Text(key);
}

// Captions that another language makes longer than their room: the buttons' (narrowed to the
// middle clear of a leading picture) and the scheme row's, shrunk from the size they were
// made at until they fit on one line (or two, where one would be too small to read). The width
// is an estimate from the number of characters (0.56 of the size each, about the fonts' widest
// average), since the scene measures no text.
void SceneLayout::FitCaptions() {
    if (fitted_.empty()) {
        const ThemeManager* themes = ThemeManager::intance;
        std::vector<std::string> names;
        if (themes)
            for (const Button* b : themes->btnmenus)
                if (b) names.push_back(b->element()->name + "Text");
        for (const char* n :
             {"pencilrectText",         "eriserRectText",      "themeRectText",
              "backRectText",           "redoRectText",        "termsOfUseText",
              "privacyPolicyText",      "menuPasteLinkText",   "newGameCancelText",
              "declineButtonText",      "laterButtonText",     "schemeCaption",
              "statsModeTrainingText",  "statsModeEasyText",   "statsModeMediumText",
              "statsModeHardText",      "statsModeExpertText", "statsResetText",
              "statsConfirmCancelText", "dayOrNightToggleNote"})
            names.push_back(n);
        Scene& scene = Runtime::Get().scene();
        for (const std::string& n : names)
            if (Element* e = scene.Find(n))
                if (auto* l = e->Get<Label>()) fitted_.push_back({l, l->fontSize});
    }
    constexpr float kAdvance = 0.56f, kSmallest = 18;
    for (const Fitted& f : fitted_) {
        size_t chars = 0, word = 0, longest = 0;
        for (unsigned char c : f.label->text) {
            if ((c & 0xC0) == 0x80) continue;  // inside a character
            ++chars;
            word = c == ' ' ? 0 : word + 1;
            longest = std::max(longest, word);
        }
        const Rect r = f.label->element()->LocalRect();
        const float room = r.w - 8;
        float size = f.size;
        if (chars > 0 && room > 0 && chars * size * kAdvance > room) {
            size = room / (chars * kAdvance);
            // Too small on one line (unreadable, or under 80% of the size it was made at, which
            // its neighbours keep): two lines (the renderer wraps at a blank), as large as the
            // height and the longest word let them be, where that is larger.
            if ((size < kSmallest || size < 0.8f * f.size) && longest < chars)
                size = std::max(
                    size, std::min({f.size, 1.8f * size, r.h / 2.4f, room / (longest * kAdvance)}));
        }
        f.label->fontSize = size;
    }
    // Captions side by side read alike: each of a group takes the smallest size among them, so
    // that none stands out smaller than its neighbours.
    static const std::vector<std::vector<std::string>> kGroups = {
        {"menuTabListText", "menuTabStatsText", "menuTabSettingsText"},
        {"pencilrectText", "eriserRectText", "themeRectText", "backRectText", "redoRectText"},
        {"termsOfUseText", "privacyPolicyText"},
    };
    for (const auto& group : kGroups) {
        float smallest = 1e9f;
        std::vector<Label*> members;
        for (const Fitted& f : fitted_)
            if (std::find(group.begin(), group.end(), f.label->element()->name) != group.end()) {
                members.push_back(f.label);
                smallest = std::min(smallest, f.label->fontSize);
            }
        for (Label* l : members) l->fontSize = smallest;
    }
}
