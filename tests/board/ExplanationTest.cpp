#include "board/Explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ExplanationFixtures.h"
#include "board/BoardNotation.h"
#include "logic/Finders.h"

using explain_test::PreparedBoards;

namespace {

// A solved grid; the tests open a few of its cells.
const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::vector<DataBlock> Board(const std::string& givens, const std::string& entries,
                             const std::string& notes, const std::string& solution = kSolution) {
    auto cells = BoardNotation::Parse(givens, entries, solution, notes);
    EXPECT_TRUE(cells) << givens;
    return cells ? *cells : std::vector<DataBlock>{};
}

std::string Open(std::string s, std::initializer_list<int> cells) {
    for (int c : cells) s[static_cast<size_t>(c)] = '.';
    return s;
}

std::string NoNotes() {
    return std::string(80, ',');
}

std::string NotesAt(int cell, const std::string& digits) {
    std::string out;
    for (int i = 0; i < 81; ++i) out += (i ? "," : "") + (i == cell ? digits : std::string());
    return out;
}

std::string Removals(const logic::Step& s) {
    std::string out;
    for (const logic::Candidate& e : s.eliminations)
        out += (out.empty() ? "" : " ") + std::to_string(e.digit) + "@" + std::to_string(e.cell);
    return out;
}

TEST(Explanation, TheBoardCheckComesBeforeAnyStep) {
    const std::string level = Open(kSolution, {0, 1, 2, 40});
    const std::string blank(81, '.');
    struct Case {
        const char* what;
        std::string entries, notes;
        Explanation::Kind kind;
        int cell, digit;
    };
    const Case cases[] = {
        {"a wrong digit, ahead of a wrong note", Open(blank, {}).replace(40, 1, "7"),
         NotesAt(1, "12"), Explanation::Kind::WrongDigit, 40, 7},
        {"notes that leave out the answer (3)", blank, NotesAt(1, "12"),
         Explanation::Kind::WrongNote, 1, 3},
        {"notes that hold it count as candidates", blank, NotesAt(1, "39"), Explanation::Kind::Step,
         -1, 0},
        {"a right digit is no mistake", std::string(blank).replace(40, 1, "5"), NoNotes(),
         Explanation::Kind::Step, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Explanation e = Explanation::Find(Board(level, c.entries, c.notes));
        EXPECT_EQ(e.kind, c.kind);
        if (c.cell >= 0) {
            EXPECT_EQ(e.cell, c.cell);
            EXPECT_EQ(e.digit, c.digit);
        }
    }
    EXPECT_EQ(Explanation::Find(Board(kSolution, blank, NoNotes())).Key(), "solved");
    EXPECT_EQ(Explanation::Find({}).Key(), "none");
}

TEST(Explanation, PreparedBoardsGiveTheirTechniqueWithItsCellsAndRemovals) {
    for (const auto& p : PreparedBoards()) {
        SCOPED_TRACE(p.technique);
        const Explanation e = Explanation::Find(Board(p.givens, p.entries, p.notes, p.solution));
        ASSERT_EQ(e.kind, Explanation::Kind::Step);
        EXPECT_EQ(e.Key(), p.technique);
        EXPECT_EQ(e.step.cells, p.cells);
        EXPECT_EQ(Removals(e.step), p.removes);
        // The removals never touch the answer: the step is sound on the player's board.
        for (const logic::Candidate& r : e.step.eliminations)
            EXPECT_NE(p.solution[static_cast<size_t>(r.cell)] - '0', r.digit) << r.cell;
    }
}

TEST(Explanation, ACellWithoutNotesTakesTheCandidatesTheDigitsLeave) {
    // The naked-pair board's notes have lost the 4s that the pointing pair before it removed;
    // its digits alone still leave them, and that pointing pair is the step again.
    const auto& x = PreparedBoards()[1];
    const Explanation withNotes =
        Explanation::Find(Board(x.givens, x.entries, x.notes, x.solution));
    const Explanation digitsOnly =
        Explanation::Find(Board(x.givens, x.entries, NoNotes(), x.solution));
    EXPECT_EQ(withNotes.Key(), "naked_pair");
    EXPECT_NE(digitsOnly.Key(), "naked_pair");
    EXPECT_TRUE(digitsOnly.grid.Has(12, 4));
    EXPECT_FALSE(withNotes.grid.Has(12, 4));
    // Notes narrow the candidates the digits leave; they never add one back.
    for (int c = 0; c < 81; ++c)
        EXPECT_EQ(withNotes.grid.Candidates(c) & ~digitsOnly.grid.Candidates(c), 0) << c;
}

TEST(Explanation, ASinglesReasonsAreThePlacedDigitsThatRuleTheRestOut) {
    // Row 1 of the solved grid with 5, 3 and 4 open; the 5 goes in box 1's only cell left.
    const std::string level = Open(kSolution, {0, 1, 2, 10, 20});
    const std::string blank(81, '.');
    const Explanation e = Explanation::Find(Board(level, blank, NoNotes()));
    ASSERT_EQ(e.kind, Explanation::Kind::Step);
    const std::vector<logic::Candidate> reasons = e.Reasons();
    ASSERT_FALSE(reasons.empty());
    for (const logic::Candidate& r : reasons) EXPECT_EQ(e.grid.Value(r.cell), r.digit) << r.cell;
    const logic::Candidate placed = e.step.placements[0];
    const auto placedDigits = [&] {
        std::string out;
        for (const logic::Candidate& r : reasons) out += std::to_string(r.digit);
        return out;
    };
    switch (e.step.technique) {
        case logic::Technique::FullHouse:  // the house's eight other digits
            EXPECT_EQ(reasons.size(), 8u);
            break;
        case logic::Technique::HiddenSingle:  // copies of the digit that see the other cells
            for (const logic::Candidate& r : reasons) EXPECT_EQ(r.digit, placed.digit);
            for (int c : logic::Geometry::Cells()[static_cast<size_t>(e.step.houses[0])]) {
                if (e.grid.Value(c) || c == placed.cell) continue;
                EXPECT_TRUE(std::any_of(
                    reasons.begin(), reasons.end(),
                    [c](const logic::Candidate& r) { return logic::Geometry::Sees(r.cell, c); }))
                    << c;
            }
            break;
        default:
            ADD_FAILURE() << e.Key() << " " << placedDigits();
    }

    // A naked single: a placed peer of each of the other eight digits.
    Explanation n;
    n.kind = Explanation::Kind::Step;
    n.grid = *logic::CandidateGrid::FromLine(Open(kSolution, {40, 41, 42, 31, 49}));
    n.step = *logic::FindNakedSingle(n.grid);
    const logic::Candidate lone = n.step.placements[0];
    std::vector<int> digits;
    for (const logic::Candidate& r : n.Reasons()) {
        EXPECT_TRUE(logic::Geometry::Sees(r.cell, lone.cell)) << r.cell;
        EXPECT_EQ(n.grid.Value(r.cell), r.digit);
        digits.push_back(r.digit);
    }
    std::vector<int> others;
    for (int d = 1; d <= 9; ++d)
        if (d != lone.digit) others.push_back(d);
    EXPECT_EQ(digits, others);
}

TEST(Explanation, OtherStepsReasonsAreTheirPatternInOrder) {
    for (const auto& p : PreparedBoards()) {
        SCOPED_TRACE(p.technique);
        const Explanation e = Explanation::Find(Board(p.givens, p.entries, p.notes, p.solution));
        EXPECT_EQ(e.Reasons(), e.step.candidates);
    }
}

}  // namespace
