// The scene's own arrangement for the window's orientation, beside the orientation tables:
// the number pad and its drag strip, the frame behind the board, and the looks that follow a
// state (switch knobs, the chosen scheme's mark). While the tutorial panel shows, the tables
// arrange only the tutorial texts, so this also applies the game screen's table then, and the
// board stays where the player sees it in either orientation.
#pragma once

#include <array>
#include <vector>

#include "platform/Scene.h"

class Rotate;

class SceneLayout : public Component {
  public:
    Rotate* rotate = nullptr;
    Element* pad = nullptr;  // lowBtns
    GridLayout* padGrid = nullptr;
    Element* strip = nullptr;  // the drag strip, kept on the pad's rectangle
    Element* boardFrame = nullptr;
    Element* boxLines = nullptr;  // the box lines over the board, kept on the frame's rectangle
    Element* topBar = nullptr;
    Element* tutorialCard = nullptr;      // the page card inside the first tutorial text
    Element* tutorialControls = nullptr;  // the tutorial's counter, first-page and skip row
    Element* canvas = nullptr;            // the scaled canvas: the window in reference units
    Element* stage = nullptr;             // every screen, kept at the reference size and fitted
    Element* pauseArea = nullptr;         // the pause card's parent
    Element* controlsArea = nullptr;      // the parent of the control buttons
    Element* boardArea = nullptr;         // the parent of the board, its frame and box lines
    std::vector<Toggle*> switches;        // settings switches with a child "<name>Knob"
    std::vector<Toggle*> swatches;        // scheme toggles with a child "<name>Mark"

    void Update() override;
    void Arrange(bool landscape);  // also at build time, before the first frame

  private:
    void Looks();
    void FitStage(bool landscape);
    // The ad banner's height in window pixels, kept from the last frame it showed: once a
    // banner has shown, its room stays reserved while it is hidden for a moment (at start, and
    // around the ad panel of a new game), so the screens do not jump up and down with it.
    float bannerPixels_ = 0;
    void ArrangeMenu(bool landscape);
    // The menu list's parts, found by name on the first arrangement (the scene keeps them).
    std::vector<Element*> menuItems_;
    void ArrangeSettings(bool landscape);
    std::vector<Element*> settingsParts_;      // found by name on the first pass
    static constexpr float kSwitchRoom = 150;  // of a toggle row's width: the switch and margins
    void ArrangeStatistics(bool landscape);
    Element* statistics_ = nullptr;         // the statistics page, found like the menu's parts
    std::array<Element*, 3> statsCards_{};  // its two cards and the reset button
    std::vector<Element*> statsModes_;      // its five mode buttons
    void ArrangeResults(bool landscape);
    std::vector<Element*> resultParts_;  // the result panels' parts, found like the menu's
    void ResultLooks();
    void NotesLooks();
    void HintLooks();
    void LightNote();
    Label* lightNote_ = nullptr;  // under the day/night switch: what the switch follows
    void FitCaptions();
    struct Fitted {
        Label* label;
        float size;  // the size it was made at, the largest it shows at
    };
    std::vector<Fitted> fitted_;  // found on the first frame, the scene keeps them
    void ArrangeNotes();
    float templateNoteFont_ = 0;  // the note size last given to the cell template
    void ArrangeBoard(bool landscape, bool tutorial);
    struct LandscapeBoard {
        float scale;      // of the board's area, against the tables' board
        float left, top;  // the frame's upper left corner on the stage, from its lower left
        float side;       // the frame's side
    };
    static LandscapeBoard WideBoard(bool tutorial);
    struct Column {
        float boardShift = 0;    // the board moved down from its reference place
        float padCentre = 1184;  // the pad's centre line, from the stage's top
        float stageHeight = 1334;
    };
    Column PortraitColumn() const;
    void ArrangeControls(bool landscape);
    void ArrangeTopBar(bool landscape);
    std::vector<Element*> barParts_;  // mode, clock, pause and explain, found on the first pass
    void ArrangeExplain(bool landscape);
    Element* explainCard_ = nullptr;
    Element* explainText_ = nullptr;
    // The redo button and its parts, found on the first arrangement (the scene keeps them).
    Element* redo_ = nullptr;
    Element* redoIcon_ = nullptr;
    Element* redoText_ = nullptr;
};
