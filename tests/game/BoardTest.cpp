#include "game/Board.h"

#include <gtest/gtest.h>

#include <string>

using game::Board;
using game::Cell;
using game::Digits;

namespace {

const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The solution with the cells at `open` left to fill.
Board Level(std::initializer_list<int> open) {
    Digits givens = *Board::ReadLine(kSolution);
    for (int i : open) givens[static_cast<size_t>(i)] = 0;
    return Board::FromLevel(givens, *Board::ReadLine(kSolution));
}

Board WithNote(Board b, int cell, int digit) {
    Cell c = b.at(cell);
    c.notes[static_cast<size_t>(digit - 1)] = true;
    return b.With(cell, c);
}

TEST(Board, TheLineReadsDigitsAndBothEmptyMarksAndNothingElse) {
    const auto line = Board::ReadLine(std::string("5.0") + std::string(78, '9'));
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)[0], 5);
    EXPECT_EQ((*line)[1], 0);
    EXPECT_EQ((*line)[2], 0);
    EXPECT_EQ(Board::WriteLine(*line), "500" + std::string(78, '9'));
    EXPECT_EQ(Board::WriteLine(*line, '.'), "5.." + std::string(78, '9'));
    for (const std::string& bad : {std::string(80, '1'), std::string(82, '1'),
                                   std::string(80, '1') + "x", std::string(80, '1') + " "})
        EXPECT_FALSE(Board::ReadLine(bad)) << bad;
}

TEST(Board, ASolvedGridHoldsEachDigitOncePerHouse) {
    EXPECT_TRUE(Board::IsSolvedGrid(*Board::ReadLine(kSolution)));
    std::string swapped = kSolution;
    std::swap(swapped[0], swapped[1]);  // the rows stay whole, two columns do not
    EXPECT_FALSE(Board::IsSolvedGrid(*Board::ReadLine(swapped)));
    std::string gap = kSolution;
    gap[40] = '0';
    EXPECT_FALSE(Board::IsSolvedGrid(*Board::ReadLine(gap)));
}

TEST(Board, PeersOfACornerAndTheCentre) {
    EXPECT_EQ(Board::RowPeers(0), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Board::ColPeers(0), (std::array<int, 8>{9, 18, 27, 36, 45, 54, 63, 72}));
    EXPECT_EQ(Board::BoxPeers(40), (std::array<int, 8>{30, 31, 32, 39, 41, 48, 49, 50}));
}

// Cell 10 (solution 7) is open, and so are its peers 12 (row), 37 (column) and 20 (box only).
TEST(Board, EnteringADigitClearsTheCellAndOnRequestThePeersNote) {
    Board b = Level({10, 12, 20, 37, 50});
    for (int i : {12, 20, 37, 50}) b = WithNote(b, i, 7);
    b = WithNote(b, 10, 4);
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        const Board after = b.Enter(10, 7, remove);
        EXPECT_EQ(after.at(10).digit, 7);
        EXPECT_EQ(after.at(10).notes, (std::array<bool, 9>{}));
        for (int i : {12, 20, 37}) EXPECT_EQ(after.at(i).notes[6], !remove) << i;
        EXPECT_TRUE(after.at(50).notes[6]);  // not a peer
    }
    EXPECT_EQ(b.Enter(0, 4, true), b);  // a given cell
    const Board seven = b.Enter(10, 7, false);
    EXPECT_EQ(seven.Enter(10, 7, false), seven);  // the digit it holds
    EXPECT_EQ(b.Enter(10, 0, false), b);
    EXPECT_EQ(b.Enter(10, 10, false), b);
}

TEST(Board, NotesEraseAndHint) {
    const Board b = Level({10, 12}).Enter(10, 3, false);
    const Board noted = b.ToggleNote(10, 5);
    EXPECT_EQ(noted.at(10).digit, 0);
    EXPECT_TRUE(noted.at(10).notes[4]);
    EXPECT_FALSE(noted.ToggleNote(10, 5).at(10).notes[4]);

    const Board erased = noted.Erase(10);
    EXPECT_EQ(erased.at(10), Level({10}).at(10));
    EXPECT_EQ(b.Erase(0), b);

    const Board hinted = WithNote(b, 12, 7).Hint(10, true);
    EXPECT_EQ(hinted.at(10).digit, 7);
    EXPECT_EQ(hinted.at(10).hinted, 7);
    EXPECT_FALSE(hinted.at(12).notes[6]);
    EXPECT_EQ(hinted.Hint(10, true), hinted);  // it holds its solution already
    EXPECT_EQ(b.Hint(0, true), b);
}

// A hint's digit turned into a note, and later written again by another move, is not the hint's
// any more: the mark must not come back with the digit.
TEST(Board, AHintedDigitLosesItsMarkWhenTheCellBecomesNotes) {
    const Board hinted = Level({10}).Hint(10, false);
    const Board noted = hinted.ToggleNote(10, 2);
    EXPECT_EQ(noted.at(10).hinted, 0);
    const Board placed = noted.ApplyStep({{10, 7}}, {}, {}, false);
    EXPECT_EQ(placed.at(10).digit, 7);
    EXPECT_EQ(placed.at(10).hinted, 0);
    EXPECT_EQ(noted.Enter(10, 7, false).at(10).hinted, 0);
}

TEST(Board, AStepPlacesIntoEmptyCellsAndRemovesFromNotesOrCandidates) {
    Board b = WithNote(Level({10, 11, 12, 20}), 12, 1);
    b = WithNote(b, 12, 7);
    std::array<uint16_t, 81> candidates{};
    candidates[11] = 0b1001;  // 1 and 4
    const Board after =
        b.ApplyStep({{10, 7}, {0, 3}}, {{11, 1}, {12, 1}, {10, 2}}, candidates, true);
    EXPECT_EQ(after.at(10).digit, 7);
    EXPECT_EQ(after.at(0), b.at(0));  // a given is never written
    EXPECT_EQ(after.at(11).notes, (std::array<bool, 9>{false, false, false, true}));
    EXPECT_EQ(after.at(12).notes, (std::array<bool, 9>{}));  // 1 removed, 7 by the placement
}

// The two top rows open, with a wrong 7 entered in cell 1 (its solution is 3): the notes come
// from the board as it stands, so that 7 counts as held by cell 1's row, column and box.
TEST(Board, AutoNotesGiveEachEmptyCellExactlyItsCandidates) {
    Board b =
        Level({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}).Enter(1, 7, false);
    b = WithNote(WithNote(b, 0, 9), 1, 2);  // a note no candidate, on an empty and a full cell
    const Board after = b.AutoNotes();

    struct Case {
        int cell;
        std::array<bool, 9> notes;  // digit 1 first
    } cases[] = {
        {0, {false, false, false, false, true, true}},         // 5 6; the stale 9 goes
        {2, {false, true, false, true}},                       // 2 4; not the 7 in cell 1
        {3, {true, false, false, false, false, true}},         // 1 6
        {10, {false, false, true}},                            // 3 alone: the wrong 7 takes 7
        {9, {false, false, false, false, true, true, false}},  // 5 6 (7 is held in the box)
    };
    for (const Case& c : cases) EXPECT_EQ(after.at(c.cell).notes, c.notes) << c.cell;
    EXPECT_EQ(after.at(1), b.at(1));  // a cell holding a digit keeps it and its notes
    for (int i = 18; i < 81; ++i) EXPECT_EQ(after.at(i), b.at(i)) << i;  // the givens
    EXPECT_EQ(after.AutoNotes(), after);                                 // nothing more to fill
}

TEST(Board, ChecksAgainstPeersAndSolution) {
    // Cell 47 holds the column's 3, left open so that a 3 in cell 2 clashes with nothing.
    const Board b = Level({1, 2, 3, 47}).Enter(1, 5, false).Enter(2, 3, false);
    EXPECT_TRUE(b.Clashes(1));  // the given 5 of cell 0
    EXPECT_TRUE(b.Clashes(0));
    EXPECT_FALSE(b.Clashes(2));  // a wrong digit, but no peer holds 3
    EXPECT_TRUE(b.IsWrong(2));
    EXPECT_TRUE(b.IsRight(2));
    EXPECT_FALSE(b.IsRight(3));
    EXPECT_TRUE(b.PeerHolds(3, 5));
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_EQ(b.Remaining(4), 1);  // cell 2 needs 4
    EXPECT_EQ(b.Remaining(3), 2);  // cells 1 and 47; the wrong 3 in cell 2 lowers nothing

    std::string swapped = kSolution;  // swapping every 1 and 2 gives another valid board
    for (char& ch : swapped) ch = ch == '1' ? '2' : ch == '2' ? '1' : ch;
    EXPECT_TRUE(
        Board::FromLevel(*Board::ReadLine(swapped), *Board::ReadLine(kSolution)).IsCompleted());
}

TEST(Board, TextKeepsEveryPartOfEveryCell) {
    Board b = WithNote(Level({1, 2, 3}), 3, 9).Hint(1, false).Enter(2, 6, false);
    b = WithNote(b, 3, 1);
    const auto back = Board::FromText(b.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, b);
    const std::string text = b.ToText();
    for (const std::string& bad :
         {text.substr(1), text + " 1", std::string("x") + text.substr(1),
          text.substr(0, text.size() - 82) + ",, " + text.substr(text.size() - 81)})
        EXPECT_FALSE(Board::FromText(bad)) << bad;
}

}  // namespace
