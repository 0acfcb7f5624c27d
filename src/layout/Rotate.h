// Arranges the game screen for the window's orientation every frame: the landscape or the
// portrait table, or only the two tutorial texts while the tutorial panel shows; then runs the
// menu's day/night light check.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Scene.h"

class Rotate : public Component {
  public:
    // ---- Set with the scene ----
    Element* pausepanel = nullptr;
    Element* canvas = nullptr;        // its CanvasScaler's match weight picks the portrait buttons
    std::vector<Label*> text;         // not arranged
    std::vector<GridLayout*> blocks;  // the nine 3x3 boxes of the board
    CanvasScaler* landscapeCanvas = nullptr;  // its reference resolution is switched
    Element* sudokyManager = nullptr;         // the board's container
    GridLayout* sudoky = nullptr;             // the grid of the nine boxes
    Element* lowBtns = nullptr;               // not arranged
    GridLayout* nbrLowBtns = nullptr;         // not arranged
    Element* pencilrect = nullptr;
    Element* eriserRect = nullptr;
    Element* themeRect = nullptr;
    Element* backRect = nullptr;
    Element* image1 = nullptr;
    Element* image2 = nullptr;
    Element* image3 = nullptr;
    Element* image4 = nullptr;
    Element* textpencil = nullptr;  // not arranged
    std::vector<Element*> Texthelp;
    std::vector<Label*> Texthelpsize;
    Element* scroll = nullptr;
    Element* settings = nullptr;
    Element* finishnewgame = nullptr;
    Element* finishtext = nullptr;
    Element* finishinputfield = nullptr;
    Element* finishdone = nullptr;
    Element* text1 = nullptr;
    Element* text2 = nullptr;
    Element* text3 = nullptr;
    Element* text4 = nullptr;
    Element* tutorialtxt1 = nullptr;
    Element* tutorialtxt2 = nullptr;
    Element* tutorialimg = nullptr;  // not arranged
    Element* tutorialbtn = nullptr;  // not arranged

    void Update() override;

    void ApplyLandscape();
    void ApplyPortrait();
    void ApplyLandscapeTutorial();
    void ApplyPortraitTutorial();
    const std::vector<Element*>& NoteDigits(int digit);  // tagged "HintSize<digit>", cached

  private:
    bool TutorialPanelActive() const;
    void ArrangeNoteDigits(const float (&xs)[3], const float (&ys)[3], float size);

    uint64_t tagCacheChange_ = UINT64_MAX;  // scene change count the cache was built at
    std::vector<Element*> noteDigits_[9];
};
