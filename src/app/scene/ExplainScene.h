// The explain control and what it shows: the button beside the hint (a long press on the hint
// does the same), the card of the shown stage over the control buttons, and the marks each
// cell carries for it (a tint with a ring, and candidate labels in the notes' places), and the
// layer over the board where a chain's links are drawn.
#pragma once

struct SceneRefs;
class Element;

class ExplainScene {
  public:
    static void Build(SceneRefs& refs);  // after the board's screen, before the menus
    // Parts of the cell template, made in the cell's drawing order: the mark just over the
    // background, the candidate labels over the player's notes.
    static void AddCellMark(Element* cell);
    static void AddCellNotes(Element* cell);

  private:
    static void BuildButton(SceneRefs& refs);
    static void BuildCard(SceneRefs& refs);
    static void BuildLinks(SceneRefs& refs);
};
