// One of the 81 cells on the screen: it draws cell `index` of the session's board (digit,
// solution, given or not, notes, the hint's mark) with the selection, and carries the scene
// parts that draw it and its row, column and box peers. The board is the session's; the cell
// holds none of it but the selection.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/GameSession.h"
#include "platform/Scene.h"
#include "session/DataBlock.h"

class Block : public Component {
  public:
    // The cell of the board it draws; set when the board is built. Without a session it draws
    // an empty player cell.
    game::GameSession* session = nullptr;
    int index = 0;
    bool selected = false;  // at most one cell of the board has it

    // The cell's contents, read from the session's board.
    const game::Cell& cell() const;
    int32_t num() const;                         // 0 empty, 1-9
    bool canEdit() const;                        // false for a given cell
    int32_t andNum() const;                      // the solution digit
    const std::array<bool, 9>& hintNum() const;  // note d at d-1
    // The digit a hint wrote here while the cell still holds it, 0 for none: drawn with the
    // hint's mark.
    int32_t hintedDigit() const;
    Image* bg = nullptr;              // background: selection, peers, identical digits
    Image* upperBg = nullptr;         // cover over the cell while paused and in the reveal
    Label* lbl = nullptr;             // the digit
    Element* hintParent = nullptr;    // holds the nine note labels; shown only when empty
    Element* ring = nullptr;          // the selection's ring along the cell's edges
    Image* hintMark = nullptr;        // the bar under a digit a hint wrote
    std::array<Label*, 9> hintLbl{};  // note label of digit d at d-1
    Button* btn = nullptr;            // the click target
    std::vector<Block*> boxList;      // the other eight cells of the box, board order
    std::vector<Block*> rowList;      // the other eight cells of the row, left to right
    std::vector<Block*> colList;      // the other eight cells of the column, top to bottom

    // Names of the parts inside the cell template. The template's own element carries the
    // Button; its children "bg" (Image), "lbl" (Label), "hintParent" with "hint1".."hint9"
    // (Labels) and "upperBg" (Image, drawn last) make the rest.
    static constexpr const char* kBgName = "bg";
    static constexpr const char* kUpperBgName = "upperBg";
    static constexpr const char* kLabelName = "lbl";
    static constexpr const char* kHintParentName = "hintParent";
    static constexpr const char* kHintLabelPrefix = "hint";   // followed by the digit 1-9
    static constexpr const char* kRingName = "ring";          // its children are the edges
    static constexpr const char* kHintMarkName = "hintMark";  // Image
    // Points the part references at the named children of this cell's element; a part that
    // is missing stays null and is skipped when drawing.
    void FindParts();

    // The record of the cell: a copy that shares nothing with the cell.
    ::DataBlock DataBlock() const;
    // Writes the record into the session's board as loading does (no move is recorded); keeps
    // the selection and does not redraw (the caller redraws the whole board).
    void DataBlock(const ::DataBlock& record);

    // Checks against the peers (box, then row, then column; the first hit decides).
    bool IsWoungInput() const;          // holds a digit that a peer holds too
    bool IsWoungInput(int num1) const;  // some peer holds num1
    bool IsWoungInputTrue() const;      // holds a digit other than the solution
    bool IsRigthInput() const;          // holds a digit that no peer holds

    void UpdateUI();    // full redraw from data, selection, settings and the current scheme
    void UpdateHint();  // the nine note labels; only for an empty cell

    void Start() override;  // clears the notes and draws the cell once
};
