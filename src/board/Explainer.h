// The explain control: asked for the next logical step on the player's board, it shows it in
// stages, each press of the control (or of the card's own button) one further:
//   1. the board check's mistake, ringed; or the technique's name and where to look, with the
//      area marked and nothing given away;
//   2. the exact cells and candidates, what they place or remove, and why, in a sentence;
//   3. the step applied: the digit written or the notes removed, as one move that undo takes
//      back.
// It never spends a hint and never shows an ad. Any change of the board drops what is shown.
// The marks are drawn over the cells after every redraw of the board.
#pragma once

#include <string>
#include <vector>

#include "board/ExplainText.h"
#include "board/Explanation.h"
#include "platform/Scene.h"
#include "session/DataBlock.h"

class Explainer : public Component {
  public:
    Explainer();  // sets `intance`
    ~Explainer() override;
    static Explainer* intance;

    // ---- Set with the scene (each may be null) ----
    Element* card = nullptr;  // the card of the shown stage, hidden while nothing is shown
    Label* titleLabel = nullptr;
    Label* textLabel = nullptr;
    Button* actionButton = nullptr;  // "Show" in stage one, "Apply" in stage two
    Label* actionLabel = nullptr;
    // Over the board: where a chain's links are drawn, as lines between its candidates (solid
    // for a strong link, dashed for a weak one). Its children are the explainer's own.
    Element* linkLayer = nullptr;
    // Names of the parts each cell of the board carries for the marks.
    static constexpr const char* kMarkName = "explainMark";    // a tint, with a ring of four bars
    static constexpr const char* kNotesName = "explainNotes";  // "explainNote1" … "explainNote9"

    // The control: the next stage (see above). Does nothing while the game is paused or no
    // board is built; true when it showed or applied something.
    bool Explain();
    void Close();                         // hides what is shown
    int stage() const { return stage_; }  // 0 nothing shown, 1 or 2
    const Explanation& shown() const { return shown_; }
    // What the driver prints for the last press: "STAGE KEY CELLS CHANGES why=REASONS |
    // SENTENCE", with the cells as indices ("-" for none) and, in stage two, the changes
    // ("+7@40" places, "-4@21" removes) and what proves them (Explanation::Reasons, "7@12"
    // for digit 7 of cell 12); after the step was applied "3 KEY applied".
    const std::string& report() const { return report_; }

    // Draws the marks of the shown stage over the cells, and drops it when the board is no
    // longer the one it was found on. Called after every redraw of the board.
    void Paint();
    void Update() override;  // keeps the links on their candidates when the layout moves them

  private:
    void Show(int stage);
    std::vector<int> AreaCells() const;  // stage one's marked cells
    std::vector<DataBlock> Board() const;
    std::string Text(const std::string& key) const;
    void PaintCell(Element* cell, int index, const std::vector<int>& area);
    void PaintLinks();
    Element* LinkElement(size_t i);  // the i-th line of linkLayer, made when first needed

    int stage_ = 0;
    Explanation shown_;
    std::vector<DataBlock> board_;           // the board it was found on
    std::vector<logic::Candidate> reasons_;  // shown_.Reasons()
    std::string report_;
};
