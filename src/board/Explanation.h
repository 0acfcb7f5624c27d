// What the explain control has to say about the player's board: the first mistake on it (a
// digit that is not the solution's, or notes that leave the solution out), since no logic can
// go on from a wrong board; otherwise the simplest logical step from here, found by the
// logical-step engine on the candidates of the board. The player's notes count where a cell
// has any (they narrow the candidates the digits leave); a cell without notes takes the
// candidates the digits leave.
#pragma once

#include <vector>

#include "logic/CandidateGrid.h"
#include "logic/Step.h"
#include "session/DataBlock.h"

struct Explanation {
    enum class Kind {
        Solved,      // every cell holds a digit: nothing left to explain
        WrongDigit,  // `cell` holds `digit`, which is not its solution
        WrongNote,   // `cell`'s notes leave out its solution, `digit`
        Step,        // `step`, found on `grid`
        NoStep,      // no technique gets further (or the board is not a whole level)
    };
    Kind kind = Kind::NoStep;
    int cell = -1;
    int digit = 0;
    logic::Step step;
    logic::CandidateGrid grid;  // the candidates the step was found on

    // The board in board order (81 cells: digit, given, solution, notes).
    static Explanation Find(const std::vector<DataBlock>& cells);
    // The key the driver prints and analytics report: the technique's ("hidden_single"), or
    // "wrong_digit", "wrong_note", "solved", "none".
    std::string Key() const;
    // What proves the step, for the board and the driver's `why=`: for a single, the digits
    // already placed that rule out the cell's other digits or the house's other cells; for a
    // colouring, the two colours' candidates (first colour first); otherwise the pattern's
    // candidates, a chain's in its order. Empty unless a step was found.
    std::vector<logic::Candidate> Reasons() const;
};
